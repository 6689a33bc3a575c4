// Where the program noticed a failure (source file, line, revision text) and how it is reported.
// None of these classes owns its texts or the `Error` it refers to: callers pass literals and shared errors.
#pragma once

#include <ostream>
#include <string>

#include "Error.h"

class Exception {
public:
    Exception(const char* file, unsigned long line, const char* revision);
    virtual ~Exception();
    virtual std::string message() const;  // "generic exception"
    // file ":" line ": " message, end of line, revision, end of line.
    virtual void print(std::ostream& os) const;
    // What print writes, cut to 4095 characters.
    std::string printString() const;
    // Reports on standard error through the located errorf; does not end the program.
    void notify() const;

    const char* file() const { return _file; }
    unsigned long line() const { return _line; }
    const char* revision() const { return _revision; }

private:
    const char* _file;
    unsigned long _line;
    const char* _revision;
};

std::ostream& operator<<(std::ostream& os, const Exception& e);

class IOException : public Exception {
public:
    IOException(const char* file, unsigned long line, const char* revision, const char* operation, const Error& error);
    ~IOException() override;
    std::string message() const override;  // operation ": " error.message()

private:
    const char* _operation;
    const Error& _error;
};
