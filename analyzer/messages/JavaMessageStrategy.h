// JavaMessageStrategy: the filter every producer posts to. It drops exact duplicates, counts errors
// and warnings against per-channel limits, and writes the results record for the test tool.
#pragma once

#include "MessageStrategy.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

class JavaMessageStrategy : public FilterStrategy {
public:
    // A filter in front of target (not owned), with both limits unlimited.
    explicit JavaMessageStrategy(MessageStrategy* target);
    ~JavaMessageStrategy() override;

    using FilterStrategy::post;  // post(Message): limits only, no duplicate test, no record
    bool _accept(Message m) override;

    // Drops m when its duplicate key (its "message", "file", "line", "item", "ed" and "sev" values and
    // className) was posted here before. Otherwise toResults writes the results record instead of
    // showing m (without KOVRA_RESULTS_PATH m is dropped, and the first drop of the process is told on
    // standard error); else m is counted and passed on while its kind's limit allows. className is never null.
    // A results file that cannot be opened or written, or that is one of the run's inputs (RunInputs), is
    // named once on standard error ("brightmossjava: cannot write results file <path>: <reason>"), and that
    // record and every later one are shown instead, as without toResults.
    virtual void post(Message m, bool toResults, const char* className);

    virtual void reset();        // both counts 0, both limits -1 (unlimited); keys are kept
    virtual void resetErrors();  // both counts 0
    virtual int getNumErrors();
    virtual int getNumWarnings();
    virtual void setMaxErrors(int n);    // negative: unlimited
    virtual void setMaxWarnings(int n);  // negative: unlimited
    int getMaxErrors() const { return maxErrors_; }
    int getMaxWarnings() const { return maxWarnings_; }

    // The duplicate key of a message posted with className within its file: the five values other than
    // "file" and the class name, each prefixed by its length so that the values cannot make it ambiguous.
    static std::string duplicateKey(Message m, const char* className);

    // Closes the results file, if records went to one; false when opening it, a write or the close failed
    // (named on standard error): the run then ends with the failure status.
    static bool closeResultsFile();

    // The results-file state is process-wide; tests reset it to "not read yet / not opened".
    static void resetResultsState();

private:
    void record(Message m, const char* className);

    int32_t numErrors_ = 0;
    int32_t maxErrors_ = -1;
    int32_t numWarnings_ = 0;
    int32_t maxWarnings_ = -1;
    // The keys seen, by file: a large run posts thousands of messages, and the file's (long) name is kept
    // once rather than in each key.
    std::map<std::string, std::set<std::string>> keys_;
};

// The test tool's verbosity from KOVRA_VERBOSE, read once per process: 0 unset, 2 for "2", else 1.
int kovraVerbose();
// Tests: forget the cached KOVRA_VERBOSE value so that the next call reads the environment again.
void resetKovraVerbose();
