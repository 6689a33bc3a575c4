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

#include "PathWrite.h"

#include <cerrno>
#include <cstdio>
#include <iostream>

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

// Opens the report file where it stands for appending (created with permissions 0664 less the umask;
// through a link, to its target; a character device or a FIFO as it is). It is emptied only when the
// reports are written, at the end of the run. -1 when it cannot be opened, with the reason in error.
int openReportFile(const std::string& name, int& error)
{
    int descriptor = -1;
    error = pathwrite::openInPlace(name.c_str(), true, 0664, descriptor);
    return descriptor;
}

}  // namespace

bool JavaTessel::violationsShown() const { return commandLine_.showsViolations() || runningKovra == 0; }

void JavaTessel::setOutputDevice()
{
    // The test tool's results file must not destroy an input either.
    JavaMessageStrategy::setRunInputs(commandLine_.inputs());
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
            violationSink_ = std::make_unique<StreamStrategy>(std::cerr);
            setFormat(*violationSink_);
        }
    } else if (reportFile == "stdout") {
        // Checked as a report file is: a standard output that fails (a full disk) must not lose reports.
        auto reportSink = std::make_unique<ReportFileStrategy>(std::cout, reportFile, std::cerr);
        reportSink_ = reportSink.get();
        violationSink_ = std::move(reportSink);
        setFormat(*violationSink_);
    } else if (reportFile == "stderr") {
        violationSink_ = std::make_unique<StreamStrategy>(std::cerr);
        setFormat(*violationSink_);
    } else {
        int error = 0;
        int descriptor = -1;
        // A report file that is one of the run's sources would destroy it: refused before it is opened.
        reportRefused_ = !reportFile.empty() && namesAnInput(reportFile);
        if (!reportFile.empty() && !reportRefused_)
            descriptor = openReportFile(reportFile, error);
        if (descriptor >= 0) {
            auto reportSink =
                std::make_unique<ReportFileStrategy>(descriptor, state_.reportoverwrite, reportFile, std::cerr);
            reportSink_ = reportSink.get();
            violationSink_ = std::move(reportSink);
        } else {
            // Violations must not be lost: they go where they go without the option.
            if (reportFile.empty())
                std::fprintf(stderr, "brightmossjava: the option reportfile names no file\n");
            else if (reportRefused_)
                std::fprintf(stderr, "brightmossjava: cannot write report file %s: it is one of the run's sources\n",
                             reportFile.c_str());
            else
                std::fprintf(stderr, "brightmossjava: cannot write report file %s: %s\n", reportFile.c_str(),
                             pathwrite::describe(error).c_str());
            violationSink_ = std::make_unique<StreamStrategy>(std::cerr);
        }
        setFormat(*violationSink_);
        // Only violations that are shown are written to the file; for the test tool they become records.
        if (descriptor >= 0 && state_.reportbanner && violationsShown()) {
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
    if (!reportSink_)
        return !reportRefused_;
    return reportSink_->close();
}

bool JavaTessel::namesAnInput(const std::string& path) const
{
    for (const std::string& input : commandLine_.inputs()) {
        if (pathwrite::sameFile(path.c_str(), input.c_str()))
            return true;
    }
    return false;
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
