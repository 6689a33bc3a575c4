// The report file sink: writes each violation to standard output, or keeps it for the report file and
// writes them all at the close under a lock, and checks that they got there; on the first failure it says
// so once and sends the rest to standard error.
#include "ReportFileStrategy.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

ReportFileStrategy::ReportFileStrategy(std::ostream& out, std::string name, std::ostream& fallback)
    : out_(&out), name_(std::move(name)), fallback_(fallback)
{ }

ReportFileStrategy::ReportFileStrategy(int descriptor, bool overwrite, std::string name, std::ostream& fallback)
    : descriptor_(descriptor), overwrite_(overwrite), name_(std::move(name)), fallback_(fallback)
{ }

ReportFileStrategy::~ReportFileStrategy()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void ReportFileStrategy::post(Message m)
{
    std::string text = _decode(m) + '\n';
    if (!failed_ && !out_) {
        kept_ += text;
        return;
    }
    if (!failed_) {
        errno = 0;
        out_->write(text.data(), static_cast<std::streamsize>(text.size()));
        out_->flush();
        if (*out_)
            return;
        fail(errno);
    }
    // The text that did not reach the file goes here too: no report is lost.
    fallback_ << text;
    fallback_.flush();
}

int ReportFileStrategy::storeReports()
{
    // The lock is advisory: it orders the runs of this program, which all take it.
    int error = 0;
    while (::flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) { }
    struct stat status { };
    if (overwrite_ && ::fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode) && ::ftruncate(descriptor_, 0) != 0)
        error = errno;
    size_t done = 0;
    while (error == 0 && done < kept_.size()) {
        ssize_t n = ::write(descriptor_, kept_.data() + done, kept_.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n == 0)
            error = EIO;
        else if (errno != EINTR)
            error = errno;
    }
    // Closing releases the lock.
    if (::close(descriptor_) != 0 && error == 0 && errno != EINTR)
        error = errno;
    descriptor_ = -1;
    return error;
}

bool ReportFileStrategy::close()
{
    if (!out_) {
        if (descriptor_ < 0)
            return !failed_;
        if (int error = storeReports()) {
            fail(error);
            fallback_ << kept_;
            fallback_.flush();
        }
        kept_.clear();
        return !failed_;
    }
    errno = 0;
    if (auto* file = dynamic_cast<std::ofstream*>(out_)) {
        if (!file->is_open())
            return !failed_;
        file->close();
    } else {
        out_->flush();
    }
    if (!*out_ && !failed_)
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
