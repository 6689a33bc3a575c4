// InputStream: the byte reader under the Java lexer. It folds CR, LF and CR LF into one LF, counts lines
// and keeps one character of pushback. Every value it delivers is a byte 0..255, or -1 at end of input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

class JavaParser;

class InputStream {
public:
    static constexpr int noPushback = 0xFFFF;      // pushback slot empty
    static constexpr int secondBackslash = 0xFFFE;  // second backslash of a pair, delivered without lookahead

    explicit InputStream(JavaParser& owner);
    ~InputStream();
    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    // Takes the stream to read (not owned; the caller keeps it alive while lexing). Line, position and
    // pushback carry on. A null stream is reported as a warning and the previous stream is kept.
    // The stream's bytes are taken in at once, so that reading one needs no call into the stream.
    void initStream(std::istream* in);
    // Takes the bytes of the named file, read at once with no stream in between. False, with nothing
    // changed, when the file cannot be opened or read (a directory, say).
    bool initFile(const std::string& fileName);

    // One byte of the stream as 0..255, or -1 at its end or in a failed state (the fail state is then set,
    // so every later call answers -1 at once).
    [[gnu::always_inline]] int getChar()
    {
        int c;
        if (next_ < end_) {
            c = static_cast<unsigned char>(*next_++);
        } else {
            endOfInput();
            c = -1;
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

    // Fast paths for the lexer's longest runs. Each delivers exactly what the same calls of read() would,
    // and does nothing while a character is pushed back (read() must deliver that one first).

    // Delivers the run of raw bytes at the input that table accepts (a 256-entry table that accepts no
    // line end and no backslash, so the run needs no folding) and answers its start and length.
    [[gnu::always_inline]] const char* takeRun(const bool* table, size_t& length)
    {
        const char* start = next_;
        if (pushback_ != noPushback) {
            length = 0;
            return start;
        }
        const char* p = start;
        while (p < end_ && table[static_cast<unsigned char>(*p)])
            ++p;
        length = static_cast<size_t>(p - start);
        if (length > 0) {
            position_ += static_cast<uint32_t>(length);
            lastRaw_ = static_cast<unsigned char>(p[-1]);
            afterNewline_ = false;
            next_ = p;
        }
        return start;
    }

    // Delivers the rest of a block comment up to and including the '/' of its closing "*/";
    // afterStar tells whether the last character delivered was '*'. True when the comment was closed;
    // false when the input ended first (all of it delivered) or a character is pushed back (nothing
    // delivered).
    bool skipCommentBody(bool afterStar);

    // The line counter, minus one while the last character delivered is a line end: the lexer's
    // lookahead then still belongs to the line that just ended.
    int line() const { return static_cast<int>(afterNewline_ ? line_ - 1 : line_); }
    // The line shifted left by 18 bits, exclusive-or the position.
    int pos() const { return static_cast<int>((line_ << 18) ^ position_); }
    int lastRaw() const { return lastRaw_; }

private:
    void endOfInput();

    JavaParser& owner_;
    std::istream* stream_ = nullptr;
    std::string bytes_;  // the stream's contents
    const char* next_ = nullptr;  // the next byte of bytes_ to deliver
    const char* end_ = nullptr;
    int pushback_ = noPushback;
    // Counters wrap instead of overflowing on absurdly long input.
    uint32_t line_ = 1;
    uint32_t position_ = 0;
    int lastRaw_ = 0;
    bool afterNewline_ = false;
};
