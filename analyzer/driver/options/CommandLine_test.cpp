// The analyser's command line sorted in one pass: the switches of the run wherever they stand, what the
// parse engine is given, the compiler's options and files, and the arguments that may name a file.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a blank before each word, the first included, so an empty word still shows as a lone blank.
// The files {".", ""} give " . ", which is why one expected text has a blank before its line
// break.
std::string joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += " " + word;
    return text;
}

// Every view of the line as one text, so that a case states all of them and a stray value shows.
std::string describe(const CommandLine& line)
{
    std::string text = "switches:";
    // The count follows the name without a blank, so two -Zvm show as " vm2"; with none, nothing
    // is printed.
    if (line.verboseSwitches() > 0)
        text += " vm" + std::to_string(line.verboseSwitches());
    // The flags print in the order of this table, not in the order of the arguments, so expected
    // texts must follow the table: "nk" comes before "recursive" wherever the switches stood.
    const struct {
        bool on;
        const char* name;
    } flags[] = {{line.debug(), "db"},           {line.rulesOff(), "off"},
                 {line.showsViolations(), "nk"}, {line.recursive(), "recursive"},
                 {line.japanese(), "ja"},        {line.timed(), "t"}};
    for (const auto& flag : flags)
        if (flag.on)
            text += std::string(" ") + flag.name;
    text += "\nunknown:" + joined(line.unknownSwitches()) + "\nengine:";
    // Sources and class paths stay in one sequence, so a case also checks how they interleave. An
    // entry with empty text still shows by its label, as "classpath=" does for a bare
    // "-Xbootclasspath:".
    for (const CommandLine::EngineInput& input : line.engineInputs())
        text += (input.kind == CommandLine::EngineInput::Kind::Source ? " source=" : " classpath=") + input.text;
    // The blank after "no value:" is always printed, so a line that ends without a pending switch
    // has "no value: " with nothing behind it.
    text += "\ncompiler:" + joined(line.compilerArguments()) + "\nfiles:" + joined(line.fileArguments()) +
            "\ninputs:" + joined(line.inputs()) + "\nno value: " + line.switchWithoutValue() + "\n";
    return text;
}

// Uses a fresh CommandLine for each call, because a switch still waiting for its value at the end
// of one case would otherwise take the first argument of the next.
std::string sorted(const std::vector<std::string>& arguments)
{
    CommandLine line;
    for (const std::string& argument : arguments)
        line.add(argument);
    return describe(line);
}

// The cases with a switch as a value show that the engine and the file list keep separate state.
// In "-locale -classpath lib" the engine side uses up -classpath as the locale, so lib becomes a
// source, while the file side still sees a class-path switch and skips lib.
TEST(OptionsCommandLine, EveryViewOfTheArguments)
{
    // Each expected text holds all seven lines that describe() prints, so a new view or flag there
    // can change every row. A locale value is dropped from the compiler's arguments only: ja_JP
    // still appears under files and inputs.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        const char* expected;
    } cases[] = {
        {"nothing", {}, "switches:\nunknown:\nengine:\ncompiler:\nfiles:\ninputs:\nno value: \n"},
        {"-Znk before the files",
         {"-Znk", "A.java", "B.java"},
         "switches: nk\nunknown:\nengine: source=A.java source=B.java\ncompiler: -Znk\nfiles: A.java B.java\n"
         "inputs: A.java B.java\nno value: \n"},
        {"-Znk after the files",
         {"A.java", "B.java", "-Znk"},
         "switches: nk\nunknown:\nengine: source=A.java source=B.java\ncompiler: -Znk\nfiles: A.java B.java\n"
         "inputs: A.java B.java\nno value: \n"},
        {"-Znk as the value of -classpath still applies",
         {"-classpath", "-Znk", "A.java"},
         "switches: nk\nunknown:\nengine: classpath=-Znk source=A.java\ncompiler: -classpath -Znk\n"
         "files: A.java\ninputs: A.java\nno value: \n"},
        {"every switch of the run",
         {"-Zvm", "-Zdb", "-Zoff", "-Zrecursive", "-Locale_Ja", "-t", "-Zvm"},
         "switches: vm2 db off recursive ja t\nunknown:\nengine:\n"
         "compiler: -verbose -verbose -Zoff -Zrecursive -Locale_Ja -t -verbose\nfiles:\ninputs:\nno value: \n"},
        {"unknown -Z switches, in order",
         {"-Zknn", "-Zflags", "-Zrsp", "-Zofff", "-g"},
         "switches:\nunknown: -Zknn -Zofff\nengine:\ncompiler: -Zknn -Zflags -Zrsp -Zofff -g\nfiles:\ninputs:\n"
         "no value: \n"},
        {"class paths and -locale ja_JP",
         {"-classpath", "lib", "A.java", "-bootclasspath", "boot", "-locale", "ja_JP"},
         "switches: ja\nunknown:\nengine: classpath=lib source=A.java classpath=boot\n"
         "compiler: -classpath lib -bootclasspath boot -locale\nfiles: A.java ja_JP\ninputs: lib A.java boot ja_JP\n"
         "no value: \n"},
        {"-locale with another value",
         {"-locale", "en", "A.java"},
         "switches:\nunknown:\nengine: source=A.java\ncompiler: -locale\nfiles: en A.java\ninputs: en A.java\n"
         "no value: \n"},
        {"-Xbootclasspath: with and without a path",
         {"-Xbootclasspath:/boot", "-Xbootclasspath:"},
         "switches:\nunknown:\nengine: classpath=/boot classpath=\ncompiler: -Xbootclasspath:/boot -Xbootclasspath:\n"
         "files:\ninputs:\nno value: \n"},
        {"-classpath last",
         {"A.java", "-classpath"},
         "switches:\nunknown:\nengine: source=A.java\ncompiler: -classpath\nfiles: A.java\ninputs: A.java\n"
         "no value: -classpath\n"},
        {"-locale last",
         {"-locale"},
         "switches:\nunknown:\nengine:\ncompiler: -locale\nfiles:\ninputs:\nno value: -locale\n"},
        {"-Zvm as a class path is -verbose",
         {"-classpath", "-Zvm", "A.java"},
         "switches: vm1\nunknown:\nengine: classpath=-verbose source=A.java\ncompiler: -classpath -verbose\n"
         "files: A.java\ninputs: A.java\nno value: \n"},
        {"-locale takes -classpath as its value; the compiler's files still leave lib out",
         {"-locale", "-classpath", "lib"},
         "switches:\nunknown:\nengine: source=lib\ncompiler: -locale\nfiles:\ninputs: lib\nno value: \n"},
        {"a class path that is itself -classpath",
         {"-classpath", "-classpath", "A.java"},
         "switches:\nunknown:\nengine: classpath=-classpath source=A.java\ncompiler: -classpath -classpath\n"
         "files: A.java\ninputs: A.java\nno value: \n"},
        {"\".\" and the empty argument",
         {".", "", "-"},
         "switches:\nunknown:\nengine: source=\ncompiler: . -\nfiles: . \ninputs: \nno value: \n"},
    };
    // The whole texts are compared, so a failure prints every view of the line, and c.what tells
    // which row it was.
    for (const auto& c : cases)
        EXPECT_EQ(sorted(c.arguments), c.expected) << c.what;
}

}  // namespace
