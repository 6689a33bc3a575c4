// JavaTessel: the analyser's driver. One instance lives on the entry's stack for the whole process and
// owns the option state, the three output sinks, the user-rule checker and the compiler lines.
#pragma once

#include "BuiltinRules.h"
#include "CommandLine.h"
#include "DeclarationCounter.h"
#include "MessageStrategy.h"
#include "OvrcState.h"
#include "UserRuleChecker.h"

#include <fstream>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class ReportFileStrategy;
class RunEngine;

// Makes the run's parse engine on the parser channel (createRunEngine in the program).
using RunEngineFactory =
    std::function<std::unique_ptr<RunEngine>(JavaMessageStrategy& parserChannel, bool useClassFiles)>;

// False only when VLCD147 is exactly "YES" (then fatal signals keep their default actions).
bool faultTolerant();

// Handler of the fatal signals: ends the process at once with status 1, nothing flushed.
void die(int signal);

class JavaTessel {
public:
    // Keeps a reference to the argument count (the option reader lowers it) and the vector. Ends the
    // process with status 1 when the installation directory is unknown.
    JavaTessel(int& argc, char** argv);
    ~JavaTessel();
    JavaTessel(const JavaTessel&) = delete;
    JavaTessel& operator=(const JavaTessel&) = delete;

    // Reads every option source and, in the same walk, the command line; with no argument left prints the
    // banner, with "--" first the usage text, both ending the process with status 0.
    void readOptions();
    [[noreturn]] void print_detail(const char* program);
    [[noreturn]] void usage(const char* program);

    // Builds the violation, parser and metrics sinks. A report file that cannot be opened, or a Quell
    // viewer that cannot be reached, is named with the reason, and the violations then go to standard
    // error; so do the violations after a failed write of the report file.
    void setOutputDevice();
    // Closes the report file, if violations go to one; false when a write, flush or the close of it (or of
    // the standard stream that takes the violations) failed, or when it was refused as one of the run's
    // inputs (already named on standard error): the run then ends with the failure status.
    bool closeReportFile();
    void setFormat(FormatStrategy& sink);
    static void setParserFormat(FormatStrategy& sink);
    static void setMetricFormat(FormatStrategy& sink);

    // The analysis; false when parsing failed or a source named on the command line could not be read
    // (the readable ones are still checked). The program runs the front end's engine and the built-in
    // rule table; the second form takes both from the caller.
    bool run();
    bool run(const RunEngineFactory& makeEngine, const std::vector<BuiltinRuleEntry>& rules);
    // Replaces the user-rule checker made by the constructor.
    void setUserRuleChecker(std::unique_ptr<UserRuleChecker> checker) { ruleEnforcer_ = std::move(checker); }

    // The pass-through compile (unless analyzeonly), then a one-second pause.
    void javac();
    // The compile command as shown after "sending to Compiler:", and as the argument vector it runs.
    std::string compilerCommandLine() const;
    std::vector<std::string> compilerCommand() const;

    static void trapSignal(bool on);

    // File selection: named on the command line, and not excluded by a file or package suppression.
    bool checkFile(const std::string& file) const;
    bool fileVisit(RunEngine& engine, const std::string& file) const;

    OvrcState& state() { return state_; }
    const OvrcState& state() const { return state_; }
    const CommandLine& commandLine() const { return commandLine_; }
    // The compiler's files, each after a blank but the first; its options, each after a blank.
    std::string fileArgumentLine() const;
    std::string compilerArgumentLine() const;
    int runVerbosity() const { return runVerbosity_; }
    bool toQuell() const { return toQuell_; }
    std::vector<std::string>& commandLineFiles() { return commandLineFiles_; }

private:
    // True when violations are shown rather than recorded for the test tool: -Znk is among the
    // arguments (the run applies it later) or has been applied.
    bool violationsShown() const;
    // Adds what the run will read to the process's inputs, which the report and results files must never
    // be: the sources and the folders beside them where the engine looks for the classes they use, every
    // class-path entry (the command line's, CLASSPATH's and the options') as the class path names it, the
    // rules-on list (read here, once) and every rule file the run loads.
    void noteRunInputs();
    // A violation sink on standard error whose failed writes fail the run (it becomes reportSink_).
    std::unique_ptr<FormatStrategy> standardErrorSink();
    // Steps of the run: the -Z switches and their kin; the user rule files; sources and class paths
    // from the command line; the rules over one parse unit.
    void applyRunSwitches();
    void loadUserRules();
    // Takes the rule files named in the rules-on list into the option state, reading the list on the
    // process's first call; the paths of the rule files the run loads, in order, resolved as the loader
    // resolves them (a bare name from the installation's rules directory).
    void takeRulesOnList();
    std::vector<std::string> userRulePaths() const;
    void addSourcesAndClassPaths(RunEngine& engine);
    void checkUnit(RunEngine& engine, int unit, JavaMessageStrategy& violations,
                   const std::vector<BuiltinRuleEntry>& rules, bool countForSummary);
    // After the rules: one line on standard error telling how many user-rule reports the violation
    // channel's limit kept back, when it kept any.
    void tellHiddenReports(JavaMessageStrategy& violations);
    // The summary closes the run unless -Zoff or the option summaryreport switch it off; for the test
    // tool only when KOVRA_VERBOSE asks for it.
    bool postsSummary() const;

    int& argc_;
    char** argv_;
    std::unique_ptr<FormatStrategy> violationSink_;
    std::unique_ptr<FormatStrategy> viewerFallback_;  // standard error, when a viewer link breaks mid-run
    ReportFileStrategy* reportSink_ = nullptr;        // the violation sink of a file or a standard stream
    bool reportRefused_ = false;                      // the report file is one of the run's inputs
    std::unique_ptr<FormatStrategy> parserSink_;
    std::unique_ptr<FormatStrategy> metricsSink_;
    OvrcState state_;
    // Filled while the options are read. The compiler's arguments are kept one by one, so the compiler is
    // run with an argument vector and never through a shell.
    CommandLine commandLine_;
    const std::string toolName_ = "BrightmossJava";
    int runVerbosity_ = 0;
    bool toQuell_ = false;
    // numClasses .. numStaticFinalVar of the summary: the declarations of the checked files.
    DeclarationCounts declarationCounts_;
    std::unique_ptr<UserRuleChecker> ruleEnforcer_;
    bool restrict_ = true;
    bool unreadableSource_ = false;  // a source named on the command line could not be read
    std::vector<std::string> commandLineFiles_;
    // The command-line files by base name, so that checkFile compares a file with its namesakes only: their
    // folders as written and, of those that exist, their device and inode numbers. Filled on use for the
    // files added since, which are only ever appended.
    struct Namesakes {
        std::unordered_set<std::string> folders;
        std::set<std::pair<uint64_t, uint64_t>> folderIds;
    };
    mutable std::unordered_map<std::string, Namesakes> commandLineByBase_;
    mutable size_t indexedFiles_ = 0;
    // Device and inode numbers of the folders checkFile met, by name as written (none when it cannot stat
    // one): many files share a few folders, each stat'ed once.
    mutable std::unordered_map<std::string, std::optional<std::pair<uint64_t, uint64_t>>> folderIds_;
    const std::optional<std::pair<uint64_t, uint64_t>>& folderId(const std::string& folder) const;
};
