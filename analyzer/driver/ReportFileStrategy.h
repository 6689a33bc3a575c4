// ReportFileStrategy: the violation sink of a report file or of standard output. Every write, flush and the
// close are checked: a destination that fills up or fails must not turn a run with violations into a quiet
// success.
#pragma once

#include "MessageStrategy.h"

#include <fstream>
#include <ostream>
#include <string>

class ReportFileStrategy : public FormatStrategy {
public:
    // Writes to out, named name in messages; after the first failure, to fallback instead. The caller
    // keeps both streams alive.
    ReportFileStrategy(std::ostream& out, std::string name, std::ostream& fallback);

    // Writes the message's text and a newline and flushes. When that fails, the file is named with the
    // reason on standard error ("brightmossjava: cannot write report file <name>: <reason>") and this
    // message and every later one go to the fallback stream.
    void post(Message m) override;
    // Closes the stream when it is a file (once), else flushes it; false when any write, flush or the close
    // failed.
    bool close();
    bool failed() const { return failed_; }

private:
    void fail(int error);

    std::ostream& out_;
    std::string name_;
    std::ostream& fallback_;
    bool failed_ = false;
};
