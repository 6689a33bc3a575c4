// Located failure reports: print, printString and notify (standard error through the located errorf).
#include "Exception.h"

#include <sstream>

#include "Fatal.h"

// Builds failure reports from a source location and a virtual message, so IOException changes the
// text in print, printString and notify by overriding message alone. Null texts become empty
// strings; other pointers are kept as given and must outlive the exception.
Exception::Exception(const char* file, unsigned long line, const char* revision)
    : _file(file ? file : ""), _line(line), _revision(revision ? revision : "")
{ }

Exception::~Exception() { }

std::string Exception::message() const { return "generic exception"; }

void Exception::print(std::ostream& os) const
{
    os << _file << ":" << _line << ": " << message() << std::endl << _revision << std::endl;
}

std::string Exception::printString() const
{
    std::ostringstream os;
    print(os);
    std::string text = os.str();
    if (text.size() > 4095)
        text.resize(4095);
    return text;
}

// The message goes in as an argument, not as the format, so a percent sign in it is printed as it
// stands.
void Exception::notify() const { errorf(_file, _line, _revision, "%s\n", message().c_str()); }

std::ostream& operator<<(std::ostream& os, const Exception& e)
{
    e.print(os);
    return os;
}

IOException::IOException(const char* file, unsigned long line, const char* revision, const char* operation,
                         const Error& error)
    : Exception(file, line, revision), _operation(operation ? operation : ""), _error(error)
{ }

IOException::~IOException() { }

std::string IOException::message() const { return std::string(_operation) + ": " + _error.message(); }
