// ReportFileStrategy: the violation sink of a report file, of standard output or of standard error. Every
// write and the close are checked: a destination that fills up or fails must not turn a run with violations
// into a quiet success. A report file is written as the reports come, each report in one write, under an
// exclusive lock held from its opening to its close, so that a run ended by a signal leaves every report it
// made and two runs writing one file at once never interleave.
#pragma once

#include "MessageStrategy.h"

#include <ostream>
#include <string>

class RunInputs;

class ReportFileStrategy : public FormatStrategy {
public:
    // A report file opened for the run: its descriptor, or -1 with the reason it cannot be written in
    // problem ("it is one of the run's sources", "No such file or directory", ...).
    struct Opened {
        int descriptor = -1;
        std::string problem;
        bool refused = false;  // the file is one of the run's inputs: it was not touched
    };
    // Opens the report file name where it stands (pathwrite::openInPlace: through links, a FIFO or a
    // character device as it is; created with permissions 0664 less the umask; appending), refused before
    // the open when the name is one of inputs and again after it when the descriptor opened is (so that a
    // link swapped in between cannot redirect the write). Then takes the exclusive advisory lock (flock,
    // waiting while another run holds it; not on a character device, which many runs share as a terminal or
    // /dev/null) and, when overwrite is set and it is a regular file, empties it.
    static Opened open(const std::string& name, bool overwrite, const RunInputs& inputs);

    // Writes to out as the reports come, named name in messages; after the first failure, to fallback
    // instead. The caller keeps both streams alive (they may be one stream).
    ReportFileStrategy(std::ostream& out, std::string name, std::ostream& fallback);
    // Writes each report to the open, locked descriptor (owned from now on) as it comes; closing it releases
    // the lock. The caller keeps fallback alive.
    ReportFileStrategy(int descriptor, std::string name, std::ostream& fallback);
    ~ReportFileStrategy() override;

    // Writes the message's text and a newline, in one write, and flushes. When that fails, the file is named
    // with the reason on standard error ("brightmossjava: cannot write report file <name>: <reason>") and
    // this message and every later one go to the fallback stream.
    void post(Message m) override;
    // Closes the report file (once), else flushes the stream. False when any write, flush or the close
    // failed.
    bool close();
    bool failed() const { return failed_; }

private:
    void fail(int error);
    // Writes text to the descriptor; 0 or the errno value.
    int writeToFile(const std::string& text);

    std::ostream* out_ = nullptr;
    int descriptor_ = -1;
    std::string name_;
    std::ostream& fallback_;
    bool failed_ = false;
};
