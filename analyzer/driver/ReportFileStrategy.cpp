// The report file sink: opens the report file for the run under a lock, writes each violation to it (or to
// standard output or standard error) as it comes, and checks that it got there; on the first failure it
// says so once and sends the rest to standard error.
#include "ReportFileStrategy.h"

#include "PathWrite.h"
#include "RunInputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <utility>

namespace {

// The descriptor that a standard stream object writes to; -1 for any other stream.
int descriptorOf(const std::ostream& stream)
{
    if (&stream == &std::cerr || &stream == &std::clog)
        return STDERR_FILENO;
    if (&stream == &std::cout)
        return STDOUT_FILENO;
    return -1;
}

bool sameFile(int one, int other)
{
    struct stat first { };
    struct stat second { };
    return one >= 0 && other >= 0 && ::fstat(one, &first) == 0 && ::fstat(other, &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

ReportFileStrategy::Opened ReportFileStrategy::open(const std::string& name, bool overwrite, const RunInputs& inputs)
{
    return inputs.openOutput("report file", name, true, 0664, true, overwrite);
}

ReportFileStrategy::ReportFileStrategy(std::ostream& out, std::string name, std::ostream& fallback, std::string closed)
    : out_(&out), name_(std::move(name)), closed_(std::move(closed)), fallback_(fallback)
{ }

ReportFileStrategy::ReportFileStrategy(int descriptor, std::string name, std::ostream& fallback, bool shared,
                                       bool owned)
    : descriptor_(descriptor), shared_(shared), owned_(owned), name_(std::move(name)), fallback_(fallback)
{
    struct stat status { };
    regular_ = !shared_ && descriptor_ >= 0 && ::fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode);
    writer_ = pathwrite::WholeWriter(descriptor_, regular_);
}

ReportFileStrategy::~ReportFileStrategy()
{
    if (descriptor_ >= 0 && owned_)
        ::close(descriptor_);
}

int ReportFileStrategy::writeToFile(const std::string& text, int& cutError)
{
    if (shared_) {
        // What the run wrote to the standard streams before this report goes out first.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(stdout);
        std::fflush(stderr);
    }
    // One write takes the whole report. Under the lock the file ends where the last whole report ends: a
    // report cut short would stand torn in the file while it goes whole to the fallback.
    return writer_.write(text.data(), text.size(), cutError);
}

void ReportFileStrategy::post(Message m)
{
    std::string text = _decode(m) + '\n';
    if (!failed_ && descriptor_ >= 0) {
        int cutError = 0;
        int error = writeToFile(text, cutError);
        if (error == 0)
            return;
        fail(error);
        // The file then ends in part of a report: said, as the run has failed already.
        if (cutError != 0) {
            std::fprintf(stderr, "brightmossjava: cannot cut report file %s back to its last whole report: %s\n",
                         name_.c_str(), std::strerror(cutError));
        }
    } else if (!failed_ && out_ && !closed_.empty()) {
        // What reaches /dev/null in place of the caller's closed stream is lost, as a failed write is.
        fail(closed_);
    } else if (!failed_ && out_) {
        errno = 0;
        out_->write(text.data(), static_cast<std::streamsize>(text.size()));
        out_->flush();
        if (*out_)
            return;
        fail(errno);
    }
    // The text that did not reach the file goes here too: no report is lost. A fallback that is the very
    // file that failed (standard error sent to a file under a size limit) would only take part of it.
    if (fallbackIsDestination_)
        return;
    fallback_ << text;
    fallback_.flush();
}

bool ReportFileStrategy::close()
{
    if (!out_) {
        if (descriptor_ < 0)
            return !failed_;
        // Closing releases the lock.
        int descriptor = descriptor_;
        descriptor_ = -1;
        if (owned_ && ::close(descriptor) != 0 && errno != EINTR && !failed_)
            fail(errno);
        return !failed_;
    }
    errno = 0;
    // A standard stream that others write too (standard error takes the parser messages and the summary)
    // counts only what fails from here on.
    bool wasGood = static_cast<bool>(*out_);
    if (auto* file = dynamic_cast<std::ofstream*>(out_)) {
        if (!file->is_open())
            return !failed_;
        file->close();
    } else {
        out_->flush();
    }
    if (wasGood && !*out_ && !failed_)
        fail(errno);
    return !failed_;
}

void ReportFileStrategy::fail(int error)
{
    // The streams keep no reason of their own; a failure without errno is an input/output error.
    fail(std::string(std::strerror(error != 0 ? error : EIO)));
}

void ReportFileStrategy::fail(const std::string& reason)
{
    failed_ = true;
    fallbackIsDestination_ = sameFile(descriptor_ >= 0 ? descriptor_
                                      : out_           ? descriptorOf(*out_)
                                                       : -1,
                                      descriptorOf(fallback_));
    std::fprintf(stderr, "brightmossjava: cannot write report file %s: %s\n", name_.c_str(), reason.c_str());
}
