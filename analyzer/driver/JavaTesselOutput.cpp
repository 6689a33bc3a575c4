// The driver's output sinks and their layouts: violations to standard error, standard output, a
// report file or the Quell viewer; parser messages and the summary always to standard error.
#include "JavaTessel.h"

#include "JavaMessage.h"
#include "MessageFormatNodes.h"
#include "MessageStrategy.h"
#include "QuellStrategy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace {

MessageFormat text(const std::string& value) {
  return MessageFormatConstant::create(value);
}

MessageFormat lookup(const std::string& key) {
  return MessageFormatLookup::create(key);
}

MessageFormat list(std::vector<MessageFormat> parts) {
  return MessageFormatList::create(parts);
}

std::string padded(std::string label, size_t width) {
  if (label.size() < width) label.append(width - label.size(), ' ');
  return label;
}

// Creates the report file with permissions 0664 (less the umask) and opens it for writing: emptied
// first when overwrite is set, else every write appended. Null when it cannot be opened.
std::unique_ptr<std::ofstream> openReportFile(const std::string& name, bool overwrite) {
  int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | (overwrite ? O_TRUNC : O_APPEND), 0664);
  if (descriptor < 0) return nullptr;
  ::close(descriptor);
  auto stream = std::make_unique<std::ofstream>(
      name, overwrite ? std::ios::out | std::ios::trunc : std::ios::out | std::ios::app);
  if (!stream->is_open()) return nullptr;
  return stream;
}

}  // namespace

bool JavaTessel::setOutputDevice() {
  const std::string& reportFile = state_.reportfile;
  if (reportFile == "quell") {
    violationSink_ = std::make_unique<QuellStrategy>(toolName_, "", 10, argc_, argv_);
    toQuell_ = true;
  } else if (reportFile == "stdout") {
    violationSink_ = std::make_unique<StreamStrategy>(std::cout);
    setFormat(*violationSink_);
  } else if (reportFile == "stderr") {
    violationSink_ = std::make_unique<StreamStrategy>(std::cerr);
    setFormat(*violationSink_);
  } else {
    // Violations that cannot be written must not vanish silently: the run stops before analysing.
    reportStream_ = openReportFile(reportFile, state_.reportoverwrite);
    if (!reportStream_) {
      std::fprintf(stderr, "Unable to open report file: %s\n", reportFile.c_str());
      return false;
    }
    violationSink_ = std::make_unique<StreamStrategy>(*reportStream_);
    setFormat(*violationSink_);
    if (state_.reportbanner) {
      std::fprintf(stderr, "** %s messages will be written to %s **\n", toolName_.c_str(), reportFile.c_str());
    }
  }
  parserSink_ = std::make_unique<StreamStrategy>(std::cerr);
  setParserFormat(*parserSink_);
  metricsSink_ = std::make_unique<StreamStrategy>(std::cerr);
  setMetricFormat(*metricsSink_);
  return true;
}

void JavaTessel::setFormat(FormatStrategy& sink) {
  std::vector<MessageFormat> parts;
  MessageFormat line = MessageFormatCond::create("line", lookup("line"), MessageFormat());
  if (state_.usingide == "visualstudio") {
    parts = {FullnameFormat::create(), text("("), line, text(")"), text(" :"), text(" ")};
  } else {
    parts = {text("["), BasenameFormat::create(), text(":"), line, text("]"), text(" ")};
  }
  for (MessageFormat part : {lookup("error description"), text("\n   "), lookup("severity"), text(": "),
                             lookup("ruleset"), text(" item "), lookup("item"), text(" in class "),
                             lookup("class"), text("\n   "), lookup("message"), text("\n")}) {
    parts.push_back(part);
  }
  sink.format(list(std::move(parts)));
}

void JavaTessel::setParserFormat(FormatStrategy& sink) {
  sink.format(list({text("\""), BasenameFormat::create(), text(":"), lookup("line"), text("\" "),
                    lookup("message"), text("\n>>  "), lookup("sourceline"), text("\n")}));
}

void JavaTessel::setMetricFormat(FormatStrategy& sink) {
  const std::string nextLine = "\n    ";
  const std::string closeCount = "  )\n    ";
  auto main = [](const char* label) { return text(padded(label, 30)); };
  auto inner = [](const char* label) { return text(padded(std::string("  ( ") + label, 27)); };
  sink.format(list({
      text("Summary metrics:"), text(nextLine),
      main("Number of Classes:"), lookup("numClasses"),
      inner("Final Classes:"), lookup("numFinalClasses"), text(closeCount),
      main("Number of Interfaces:"), lookup("numInterfaces"), text(nextLine),
      main("Number of Methods:"), lookup("numMethods"),
      inner("Final Methods:"), lookup("numFinalMethods"), text(closeCount),
      main("Number of Static Methods:"), lookup("numStaticMethods"),
      inner("Final Static Methods:"), lookup("numStaticFinalMethods"), text(closeCount),
      main("Number of Instance Variables:"), lookup("numFields"),
      inner("Finals:"), lookup("numFinals"), text(closeCount),
      main("Number of Static Variables:"), lookup("numStaticVar"),
      inner("Final Static:"), lookup("numStaticFinalVar"), text(closeCount),
      main("Number of Lines Parsed:"), lookup("numLinesParsed"), text(nextLine),
      main("Number of Files Parsed:"), lookup("numFiles"), text(nextLine),
  }));
}
