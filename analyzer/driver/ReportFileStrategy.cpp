// The report file sink: writes each violation to the file (or standard output) and checks that it got
// there; on the first failure it says so once and sends the rest to standard error.
#include "ReportFileStrategy.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

ReportFileStrategy::ReportFileStrategy(std::ostream& out, std::string name, std::ostream& fallback)
    : out_(out), name_(std::move(name)), fallback_(fallback)
{ }

void ReportFileStrategy::post(Message m)
{
    std::string text = _decode(m) + '\n';
    if (!failed_) {
        errno = 0;
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
        out_.flush();
        if (out_)
            return;
        fail(errno);
    }
    // The text that did not reach the file goes here too: no report is lost.
    fallback_ << text;
    fallback_.flush();
}

bool ReportFileStrategy::close()
{
    errno = 0;
    if (auto* file = dynamic_cast<std::ofstream*>(&out_)) {
        if (!file->is_open())
            return !failed_;
        file->close();
    } else {
        out_.flush();
    }
    if (!out_ && !failed_)
        fail(errno);
    return !failed_;
}

void ReportFileStrategy::fail(int error)
{
    failed_ = true;
    // The streams keep no reason of their own; a failure without errno is an input/output error.
    std::fprintf(stderr, "brightmossjava: cannot write report file %s: %s\n", name_.c_str(),
                 std::strerror(error != 0 ? error : EIO));
}
