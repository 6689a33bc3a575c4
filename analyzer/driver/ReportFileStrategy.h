// ReportFileStrategy: the violation sink of a report file, of standard output or of standard error. Every
// write and the close are checked: a destination that fills up or fails must not turn a run with violations
// into a quiet success. A report file is written as the reports come, each report in one write, under an
// exclusive lock held from its opening to its close, so that a run ended by a signal leaves every report it
// made and two runs writing one file at once never interleave. A write that fails leaves no part of its
// report in a regular report file. A report file that is the file of standard output or standard error is
// written through a copy of that descriptor, in order with everything else the run writes there.
#pragma once

#include "MessageStrategy.h"
#include "PathWrite.h"
#include "RunInputs.h"

#include <ostream>
#include <string>

class ReportFileStrategy : public FormatStrategy {
public:
    using Opened = RunInputs::Output;
    // Opens the report file name for the run (RunInputs::openOutput): refused when it is one of inputs,
    // created with permissions 0664 less the umask, appended to, held under the exclusive lock until it is
    // closed (a run that must wait for it says so), and emptied first when overwrite is set; the file of
    // standard output or standard error is shared instead, neither locked nor emptied.
    static Opened open(const std::string& name, bool overwrite, const RunInputs& inputs);

    // Writes to out as the reports come, named name in messages; after the first failure, to fallback
    // instead. The caller keeps both streams alive (they may be one stream). A closed out (standard output
    // or standard error closed when the run started, now open on /dev/null) takes nothing: its first report
    // fails with closed as the reason ("standard output is closed").
    ReportFileStrategy(std::ostream& out, std::string name, std::ostream& fallback, std::string closed = "");
    // Writes each report to the open, locked descriptor (owned from now on, unless owned is unset) as it
    // comes; closing it releases the lock. A shared descriptor (standard output or standard error, or a copy
    // of one) is written only after what the standard streams hold back has gone out. The caller keeps
    // fallback alive.
    ReportFileStrategy(int descriptor, std::string name, std::ostream& fallback, bool shared = false,
                       bool owned = true);
    ~ReportFileStrategy() override;

    // Writes the message's text and a newline, in one write, and flushes. When that fails, a regular report
    // file is cut back to where the report began, the file is named with the reason on standard error
    // ("brightmossjava: cannot write report file <name>: <reason>"; a cut-back that fails is named after it:
    // "brightmossjava: cannot cut report file <name> back to its last whole report: <reason>") and this
    // message and every later one go to the fallback stream, unless the fallback writes to the very file
    // that failed (standard error sent to a file that a size limit stops): a copy there would be cut short
    // too, so they are not copied, and the failure named once stands for them.
    void post(Message m) override;
    // Closes the report file (once), else flushes the stream. False when any write, flush or the close
    // failed.
    bool close();
    bool failed() const { return failed_; }

private:
    void fail(int error);
    void fail(const std::string& reason);
    // Writes text to the descriptor; 0 or the errno value, with the errno value of a failed cut-back of a
    // regular file in cutError.
    int writeToFile(const std::string& text, int& cutError);

    std::ostream* out_ = nullptr;
    int descriptor_ = -1;
    bool shared_ = false;            // descriptor_ is a standard stream's, or a copy of one
    bool owned_ = true;              // descriptor_ is closed with the sink
    bool regular_ = false;           // descriptor_ is a regular file of this run's own
    pathwrite::WholeWriter writer_;  // writes to descriptor_
    std::string name_;
    std::string closed_;  // why out_ takes nothing; "" when it is open
    std::ostream& fallback_;
    bool failed_ = false;
    bool fallbackIsDestination_ = false;  // the fallback writes to the file that failed: it takes nothing
};
