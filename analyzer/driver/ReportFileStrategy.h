// ReportFileStrategy: the violation sink of a report file or of standard output. Every write, flush and the
// close are checked: a destination that fills up or fails must not turn a run with violations into a quiet
// success. A report file takes the run's reports in one piece at the close, under an exclusive lock, so that
// two runs writing one file at once each leave their reports whole.
#pragma once

#include "MessageStrategy.h"

#include <ostream>
#include <string>

class ReportFileStrategy : public FormatStrategy {
public:
    // Writes to out as the reports come, named name in messages; after the first failure, to fallback
    // instead. The caller keeps both streams alive.
    ReportFileStrategy(std::ostream& out, std::string name, std::ostream& fallback);
    // Keeps the reports and writes them all to the open file descriptor (owned from now on) at close():
    // under an exclusive advisory lock (flock) on it, after emptying it first when overwrite is set and it
    // is a regular file (the descriptor is opened for appending). The caller keeps fallback alive.
    ReportFileStrategy(int descriptor, bool overwrite, std::string name, std::ostream& fallback);
    ~ReportFileStrategy() override;

    // Writes the message's text and a newline and flushes (a report file: keeps them). When that fails, the
    // file is named with the reason on standard error ("brightmossjava: cannot write report file <name>:
    // <reason>") and this message and every later one go to the fallback stream.
    void post(Message m) override;
    // Closes the stream when it is a file (once), else flushes it; a report file takes the kept reports
    // first, and when that fails they all go to the fallback. False when any write, flush or the close
    // failed.
    bool close();
    bool failed() const { return failed_; }

private:
    void fail(int error);
    // Writes the kept reports to the descriptor and closes it; 0 or the errno value.
    int storeReports();

    std::ostream* out_ = nullptr;
    int descriptor_ = -1;
    bool overwrite_ = false;
    std::string kept_;
    std::string name_;
    std::ostream& fallback_;
    bool failed_ = false;
};
