// The driver's output sinks and their layouts: violations to standard error, standard output, a
// report file or the Quell viewer; parser messages and the summary always to standard error.
#include "JavaTessel.h"

#include "JavaMessage.h"
#include "JavaMessageStrategy.h"
#include "MessageFormatNodes.h"
#include "MessageStrategy.h"
#include "QuellStrategy.h"
#include "ReportFileStrategy.h"
#include "RunSwitches.h"

#include "ClassPath.h"
#include "Files.h"
#include "InputStream.h"
#include "RunEngine.h"
#include "RunInputs.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>

namespace {

MessageFormat text(const std::string& value) { return MessageFormatConstant::create(value); }

MessageFormat lookup(const std::string& key) { return MessageFormatLookup::create(key); }

MessageFormat list(std::vector<MessageFormat> parts) { return MessageFormatList::create(parts); }

std::string padded(std::string label, size_t width)
{
    if (label.size() < width)
        label.append(width - label.size(), ' ');
    return label;
}

}  // namespace

bool JavaTessel::violationsShown() const { return commandLine_.showsViolations() || runningKovra == 0; }

void JavaTessel::noteRunInputs()
{
    RunInputs& inputs = RunInputs::ofProcess();
    // Each class-path entry by its name and by the name the class path reads it by.
    auto addClassPath = [&inputs](const std::string& text) {
        std::vector<std::string> entries;
        decodeClassPath(text, entries);
        for (const std::string& entry : entries) {
            std::string asRead;
            if (!foldClassPathEntry(entry, asRead))
                asRead.clear();
            inputs.addClassPathEntry(entry, asRead);
        }
    };
    // Sources named in one folder share the folder the engine looks in beside them: it is worked out once.
    std::set<std::string> sourceFolders;
    for (const CommandLine::EngineInput& input : commandLine_.engineInputs()) {
        if (input.kind == CommandLine::EngineInput::Kind::Source) {
            // By the name as the system resolves it and as the engine reads it (they differ where a ".."
            // follows a link); a missing source by name, so that a write cannot create it.
            std::string folded;
            const std::string& asRead = sourceNameAsRead(input.text, folded);
            inputs.addFileToRead(input.text, RunInputs::Kind::Source);
            if (&asRead != &input.text)
                inputs.addFileToRead(asRead, RunInputs::Kind::Source);
            if (Files::readError(asRead, InputStream::maxFileBytes) == 0 &&
                sourceFolders.insert(Files::dirname(input.text)).second)
                inputs.addSourceFolder(sourceFolderOf(input.text));
        } else {
            addClassPath(input.text);
        }
    }
    if (const char* classPath = std::getenv("CLASSPATH"))
        addClassPath(classPath);
    addClassPath(state_.classpath);
    // The rules-on list is known by its name whenever it is read, also when it cannot be (missing, or
    // refused for its size); the rule files are read only by the run, also when a write would create one
    // meanwhile.
    if (const char* rulesOnList = std::getenv("KOVRA_RULESON_PATH"))
        inputs.addUnread(rulesOnList, RunInputs::Kind::RulesOnList);
    takeRulesOnList();
    for (const std::string& path : userRulePaths())
        inputs.addFileToRead(path, RunInputs::Kind::RuleFile);
}

namespace {

// The sink of the keyword stdout or stderr (stream, named name): the same writer as a report file that is
// the stream's file (/dev/stdout), each report whole through the stream's descriptor. A stream closed at
// the start takes nothing: its first report fails.
std::unique_ptr<ReportFileStrategy> standardStreamSink(int stream, std::ostream& out, const std::string& name)
{
    if (std::string closed = RunInputs::ofProcess().closedAtStart(stream); !closed.empty())
        return std::make_unique<ReportFileStrategy>(out, name, std::cerr, closed);
    return std::make_unique<ReportFileStrategy>(stream, name, std::cerr, true, false);
}

}  // namespace

std::unique_ptr<FormatStrategy> JavaTessel::standardErrorSink()
{
    // Checked as a report file is: reports that cannot reach standard error (a full disk) fail the run.
    auto sink = standardStreamSink(STDERR_FILENO, std::cerr, "stderr");
    reportSink_ = sink.get();
    setFormat(*sink);
    return sink;
}

void JavaTessel::setOutputDevice()
{
    // The option files and argument files are known already; the sources and the class path are now.
    noteRunInputs();
    const std::string& reportFile = state_.reportfile;
    if (reportFile == "quell") {
        auto viewer = std::make_unique<QuellStrategy>(toolName_, "", 10, argc_, argv_);
        if (viewer->isConnected()) {
            // A link that breaks later must not drop the remaining reports either.
            viewerFallback_ = std::make_unique<StreamStrategy>(std::cerr);
            setFormat(*viewerFallback_);
            viewer->setFallback(viewerFallback_.get(),
                                "brightmossjava: lost the link to the Quell viewer; the reports go to standard error");
            violationSink_ = std::move(viewer);
            toQuell_ = true;
        } else {
            // Violations must not be lost: they go where they go without the option.
            std::fprintf(stderr, "brightmossjava: cannot reach the Quell viewer %s; the reports go to standard error\n",
                         viewer->connectFailure().c_str());
            violationSink_ = standardErrorSink();
        }
    } else if (reportFile == "stdout") {
        // Checked as a report file is: a standard output that fails (a full disk) must not lose reports.
        auto reportSink = standardStreamSink(STDOUT_FILENO, std::cout, reportFile);
        reportSink_ = reportSink.get();
        violationSink_ = std::move(reportSink);
        setFormat(*violationSink_);
    } else if (reportFile == "stderr") {
        violationSink_ = standardErrorSink();
    } else {
        ReportFileStrategy::Opened opened;
        if (!reportFile.empty())
            opened = ReportFileStrategy::open(reportFile, state_.reportoverwrite, RunInputs::ofProcess());
        if (opened.descriptor >= 0) {
            // For the test tool the reports become records in the results file: the report file takes them
            // only if the results file fails, so the results file, and it alone, may be that file too.
            if (!violationsShown())
                RunInputs::ofProcess().noteStandIn(opened.descriptor, "results file");
            auto reportSink =
                std::make_unique<ReportFileStrategy>(opened.descriptor, reportFile, std::cerr, opened.shared);
            reportSink_ = reportSink.get();
            violationSink_ = std::move(reportSink);
            setFormat(*violationSink_);
        } else {
            // Violations must not be lost: they go where they go without the option. An input refused ends
            // the run with the failure status.
            reportRefused_ = opened.refused;
            if (reportFile.empty())
                std::fprintf(stderr, "brightmossjava: the option reportfile names no file\n");
            else
                std::fprintf(stderr, "brightmossjava: cannot write report file %s: %s\n", reportFile.c_str(),
                             opened.problem.c_str());
            violationSink_ = standardErrorSink();
        }
        // Only violations that are shown are written to the file; for the test tool they become records.
        if (opened.descriptor >= 0 && state_.reportbanner && violationsShown()) {
            std::fprintf(stderr, "** %s messages will be written to %s **\n", toolName_.c_str(), reportFile.c_str());
        }
    }
    parserSink_ = std::make_unique<StreamStrategy>(std::cerr);
    setParserFormat(*parserSink_);
    metricsSink_ = std::make_unique<StreamStrategy>(std::cerr);
    setMetricFormat(*metricsSink_);
}

bool JavaTessel::closeReportFile()
{
    bool written = reportSink_ == nullptr || reportSink_->close();
    return written && !reportRefused_;
}

void JavaTessel::setFormat(FormatStrategy& sink)
{
    std::vector<MessageFormat> parts;
    MessageFormat line = MessageFormatCond::create("line", lookup("line"), MessageFormat());
    if (state_.usingide == "visualstudio") {
        parts = {FullnameFormat::create(), text("("), line, text(")"), text(" :"), text(" ")};
    } else {
        parts = {text("["), BasenameFormat::create(), text(":"), line, text("]"), text(" ")};
    }
    for (MessageFormat part :
         {lookup("error description"), text("\n   "), lookup("severity"), text(": "), lookup("ruleset"), text(" item "),
          lookup("item"), text(" in class "), lookup("class"), text("\n   "), lookup("message"), text("\n")}) {
        parts.push_back(part);
    }
    sink.format(list(std::move(parts)));
}

void JavaTessel::setParserFormat(FormatStrategy& sink)
{
    sink.format(list({text("\""), BasenameFormat::create(), text(":"), lookup("line"), text("\" "), lookup("message"),
                      text("\n>>  "), lookup("sourceline"), text("\n")}));
}

void JavaTessel::setMetricFormat(FormatStrategy& sink)
{
    const std::string nextLine = "\n    ";
    const std::string closeCount = "  )\n    ";
    auto main = [](const char* label) { return text(padded(label, 30)); };
    auto inner = [](const char* label) { return text(padded(std::string("  ( ") + label, 27)); };
    sink.format(list({
        text("Summary metrics:"),
        text(nextLine),
        main("Number of Classes:"),
        lookup("numClasses"),
        inner("Final Classes:"),
        lookup("numFinalClasses"),
        text(closeCount),
        main("Number of Interfaces:"),
        lookup("numInterfaces"),
        text(nextLine),
        main("Number of Methods:"),
        lookup("numMethods"),
        inner("Final Methods:"),
        lookup("numFinalMethods"),
        text(closeCount),
        main("Number of Static Methods:"),
        lookup("numStaticMethods"),
        inner("Final Static Methods:"),
        lookup("numStaticFinalMethods"),
        text(closeCount),
        main("Number of Instance Variables:"),
        lookup("numFields"),
        inner("Finals:"),
        lookup("numFinals"),
        text(closeCount),
        main("Number of Static Variables:"),
        lookup("numStaticVar"),
        inner("Final Static:"),
        lookup("numStaticFinalVar"),
        text(closeCount),
        main("Number of Lines Parsed:"),
        lookup("numLinesParsed"),
        text(nextLine),
        main("Number of Files Parsed:"),
        lookup("numFiles"),
        text(nextLine),
    }));
}
