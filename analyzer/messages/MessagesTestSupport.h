// Test kit of the messages library, for its own tests and those of every folder above it: a message kind
// that answers exactly the keys it is given, a counted format node and the recording sink.
#pragma once

#include "JavaMessageStrategy.h"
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

// One message as a recording sink read it while it was posted: the message may read its producer's state,
// which is gone once the post returns.
struct RecordedMessage {
    std::string kind;                           // the message's name(), such as "JavaResolverMessage"
    std::vector<std::string> keys;              // the keys it listed, in its order
    std::map<std::string, std::string> values;  // each listed key and each common key that it answered
    bool toResults = false;                     // the channel's arguments; false and "" when posted to a sink
    std::string className;

    bool answers(const std::string& key) const { return values.count(key) != 0; }
    // The key's value; fallback when the message did not answer the key.
    std::string value(const std::string& key, const std::string& fallback = "") const
    {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
};

// The tests' one recording sink: keeps every message that reaches it, in order. Behind a channel it
// records what the channel lets through (post(Message)); used as the channel itself, it records every post
// before its duplicate test and limits, then applies them (so that its counts are those of a run) and the
// message ends here.
class RecordingSink : public JavaMessageStrategy {
public:
    RecordingSink() : JavaMessageStrategy(&end_) { }

    void post(Message m) override { record(m, false, ""); }
    void post(Message m, bool toResults, const char* className) override
    {
        record(m, toResults, className ? className : "");
        JavaMessageStrategy::post(m, toResults, className);
    }

    // "LINE: TEXT" of each message, the line empty for a message without one.
    std::vector<std::string> linesAndTexts() const
    {
        std::vector<std::string> rows;
        for (const RecordedMessage& message : recorded)
            rows.push_back(message.value("line") + ": " + message.value("message"));
        return rows;
    }
    void clear()
    {
        recorded.clear();
        texts.clear();
    }

    std::vector<RecordedMessage> recorded;
    std::vector<std::string> texts;  // the "message" value of each, the check most tests make

private:
    void record(Message m, bool toResults, const std::string& className)
    {
        RecordedMessage message;
        message.kind = m->name();
        m->enumerate(message.keys);
        std::vector<std::string> read = message.keys;
        for (const char* common :
             {"message", "line", "file", "error", "class", "item", "severity", "error description"})
            read.push_back(common);
        for (const std::string& key : read) {
            std::string value;
            if (m->lookup(key, value))
                message.values[key] = value;
        }
        message.toResults = toResults;
        message.className = className;
        texts.push_back(message.value("message"));
        recorded.push_back(std::move(message));
    }

    NullStrategy end_;
};
