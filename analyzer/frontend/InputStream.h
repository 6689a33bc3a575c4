// InputStream: the byte reader under the Java lexer. It folds CR, LF and CR LF into one LF, counts lines
// and keeps one character of pushback. Every value it delivers is a byte 0..255, or -1 at end of input.
#pragma once

#include <istream>
#include <streambuf>

class JavaParser;

class InputStream {
public:
    static constexpr int noPushback = 0xFFFF;      // pushback slot empty
    static constexpr int secondBackslash = 0xFFFE;  // second backslash of a pair, delivered without lookahead

    explicit InputStream(JavaParser& owner);
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    // Takes the stream to read (not owned; the caller keeps it alive while lexing). Line, position and
    // pushback carry on. A null stream is reported as a warning and the previous stream is kept.
    void initStream(std::istream* in);

    // One byte of the stream as 0..255, or -1 at its end or in a failed state (the fail state is then set,
    // so every later call answers -1 at once).
    [[gnu::always_inline]] int getChar()
    {
        int c = -1;
        if (buffer_ != nullptr) {
            c = buffer_->sbumpc();
            if (c == std::char_traits<char>::eof()) {
                endOfInput();
                c = -1;
            }
        }
        lastRaw_ = c;
        return c;
    }

    // The next character with line ends folded into one LF (10).
    [[gnu::always_inline]] int read()
    {
        ++position_;
        int c;
        if (pushback_ != noPushback) {
            c = pushback_;
            pushback_ = noPushback;
            if (c == secondBackslash) {
                afterNewline_ = false;
                return '\\';
            }
        } else {
            c = getChar();
        }
        if (c == '\n' || c == '\r') {
            if (c == '\r') {
                int next = getChar();
                if (next == '\n')
                    ++position_;
                else
                    pushback_ = next;
            }
            ++line_;
            afterNewline_ = true;
            return '\n';
        }
        afterNewline_ = false;
        if (c == '\\') {
            int next = getChar();
            pushback_ = next == '\\' ? secondBackslash : next;
        }
        return c;
    }

    // The line counter, minus one while the last character delivered is a line end: the lexer's
    // lookahead then still belongs to the line that just ended.
    int line() const { return afterNewline_ ? line_ - 1 : line_; }
    // The line shifted left by 18 bits, exclusive-or the position.
    int pos() const { return (line_ << 18) ^ position_; }
    int lastRaw() const { return lastRaw_; }

private:
    void endOfInput();

    JavaParser& owner_;
    std::istream* stream_ = nullptr;
    std::streambuf* buffer_ = nullptr;  // the stream's buffer while it can still deliver bytes
    int pushback_ = noPushback;
    int line_ = 1;
    int position_ = 0;
    int lastRaw_ = 0;
    bool afterNewline_ = false;
};
