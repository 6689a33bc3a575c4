// JavaMessage, the base of every message the analyser's producers post (an error flag and a text),
// and the two format nodes that show a message's "file" key as a base name or a whole path.
#pragma once

#include "Message.h"

#include <string>
#include <vector>

// Answers "message" (the text) and "error" ("t" for an error, "" for a warning). Derived kinds answer
// their own keys and hand every other key to JavaMessage::lookup; their enumerate appends their own
// keys first and then calls JavaMessage::enumerate, so "error" and "message" come last.
class JavaMessage : public MessageBuffer {
public:
    JavaMessage(bool isError, std::string text);
    ~JavaMessage() override = default;

    bool lookup(std::string key, std::string& value) const override;
    void enumerate(std::vector<std::string>& keys) const override;
    std::string name() const override;

    bool isError() const { return isError_; }
    const std::string& getText() const { return text_; }

    static Message create(bool isError, std::string text);
    static Message warning(std::string text);
    static Message error(std::string text);

    // From a string stream (std::ostringstream, or the older std::strstream): the text written to it so
    // far, without any end-of-string character. A strstream gets its ends and is unfrozen again, so
    // it still frees its buffer.
    template <typename Stream>
    requires requires(Stream& s)
    {
        s.str();
        s.flush();
    }
    static Message create(bool isError, Stream& s) { return create(isError, textOf(s)); }
    template <typename Stream>
    requires requires(Stream& s)
    {
        s.str();
        s.flush();
    }
    static Message warning(Stream& s) { return create(false, textOf(s)); }
    template <typename Stream>
    requires requires(Stream& s)
    {
        s.str();
        s.flush();
    }
    static Message error(Stream& s) { return create(true, textOf(s)); }

protected:
    bool isError_;
    std::string text_;

private:
    template <typename Stream> static std::string textOf(Stream& s)
    {
        if constexpr (requires {
                          s.freeze(false);
                          s.pcount();
                      }) {
            // The text is what was written before the ends: a stream whose write fails (bad state, frozen
            // and full) still gives exactly its text.
            auto length = s.pcount();
            s << '\0';  // std::ends
            const char* data = s.str();
            std::string text = data && length > 0 ? std::string(data, static_cast<size_t>(length)) : std::string();
            s.freeze(false);
            return text;
        } else {
            return std::string(s.str());
        }
    }
};

// Renders the last component of the message's "file" value (a leading "/" alone is not a separator);
// "" when the message has no "file".
class BasenameFormat : public MessageFormatBuffer {
public:
    BasenameFormat() = default;
    std::string evaluate(Message m) override;
    static MessageFormat create();
};

// Renders the message's "file" value unchanged; "" when the message has no "file".
class FullnameFormat : public MessageFormatBuffer {
public:
    FullnameFormat() = default;
    std::string evaluate(Message m) override;
    static MessageFormat create();
};
