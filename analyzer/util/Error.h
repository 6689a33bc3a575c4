// What went wrong in the system: `Error` is the abstract cause, `CError` the cause behind an errno value.
// `CError` instances are shared flyweights, one per errno value, never deleted.
#pragma once

#include <string>

class Error {
public:
    Error() = default;
    virtual ~Error();
    virtual std::string message() const = 0;
};

class CError : public Error {
public:
    explicit CError(int errnum);
    ~CError() override;
    std::string message() const override;  // strerror(errnum)
    int number() const { return _errnum; }

    // The shared instance for errnum: every call with the same value returns the same object.
    static CError* error(int errnum);

private:
    int _errnum;
};
