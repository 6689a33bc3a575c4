// Test kit of this folder: a message kind that answers exactly the keys it is given, a counted format
// node and a sink that records what reaches it.
#pragma once

#include "Message.h"
#include "MessageStrategy.h"

#include <map>
#include <string>
#include <vector>

class TestMessage : public MessageBuffer {
public:
    explicit TestMessage(std::map<std::string, std::string> values, MessageFormat own = MessageFormat(),
                         std::vector<std::string> listed = {})
        : values_(std::move(values)), own_(own), listed_(std::move(listed))
    {
        ++liveCount();
    }
    ~TestMessage() override { --liveCount(); }

    static Message make(std::map<std::string, std::string> values) { return Message(new TestMessage(values)); }

    MessageFormat format() override { return own_; }
    bool lookup(std::string key, std::string& value) const override
    {
        auto it = values_.find(key);
        if (it == values_.end())
            return false;
        value = it->second;
        return true;
    }
    void enumerate(std::vector<std::string>& keys) const override
    {
        if (!listed_.empty()) {
            keys.insert(keys.end(), listed_.begin(), listed_.end());
            return;
        }
        for (const auto& entry : values_)
            keys.push_back(entry.first);
    }
    std::string name() const override { return "TestMessage"; }

    static int& liveCount()
    {
        static int count = 0;
        return count;
    }

private:
    std::map<std::string, std::string> values_;
    MessageFormat own_;
    std::vector<std::string> listed_;
};

// A format node that counts its live instances, to watch trees being freed.
class CountedFormat : public MessageFormatBuffer {
public:
    explicit CountedFormat(std::string text) : text_(std::move(text)) { ++liveCount(); }
    ~CountedFormat() override { --liveCount(); }
    std::string evaluate(Message) override { return text_; }
    static int& liveCount()
    {
        static int count = 0;
        return count;
    }

private:
    std::string text_;
};

// A sink that records the "message" value of each post, in order.
class RecordingStrategy : public MessageStrategy {
public:
    void post(Message m) override
    {
        std::string text;
        m->lookup("message", text);
        seen.push_back(text);
    }
    std::vector<std::string> seen;
};
