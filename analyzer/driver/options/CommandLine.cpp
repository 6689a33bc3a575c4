// The analyser's command line sorted in one pass, argument by argument.
#include "CommandLine.h"

namespace {

bool isClassPathSwitch(const std::string& argument) { return argument == "-classpath" || argument == "-bootclasspath"; }

// An array rather than a pointer, so that sizeof gives its length: 17 bytes with the closing NUL,
// 16 without it, which cuts "-Xbootclasspath:/boot" down to "/boot".
const char kBootClassPathPrefix[] = "-Xbootclasspath:";

}  // namespace

void CommandLine::add(const std::string& argument)
{
    // Runs on the argument as written, before -Zvm and -Zdb both become -verbose below; after that
    // the two could not be told apart.
    noteSwitch(argument);
    if (!argument.starts_with('-') && argument != ".")
        inputs_.push_back(argument);
    // The compiler's files leave out a class-path value, but not the value of -locale.
    if (skipFileArgument_)
        skipFileArgument_ = false;
    else if (isClassPathSwitch(argument))
        skipFileArgument_ = true;
    else if (!argument.starts_with('-'))
        fileArguments_.push_back(argument);
    // -Zvm and -Zdb reach the compiler as -verbose, also where they stand as the value of a switch.
    addForEngine(argument == "-Zvm" || argument == "-Zdb" ? "-verbose" : argument);
}

void CommandLine::noteSwitch(const std::string& argument)
{
    if (argument == "-Zvm")
        ++verboseSwitches_;
    else if (argument == "-Zdb")
        debug_ = true;
    else if (argument == "-Zoff")
        rulesOff_ = true;
    else if (argument == "-Znk")
        showsViolations_ = true;
    else if (argument == "-Zrecursive")
        recursive_ = true;
    else if (argument == "-Locale_Ja")
        japanese_ = true;
    else if (argument == "-t")
        timed_ = true;
    else if (argument.starts_with("-Z") && argument != "-Zflags" && argument != "-Zrsp")
        unknownSwitches_.push_back(argument);
}

// Works across calls: pendingSwitch_ carries a switch over to the next call, which takes its
// argument as the value whatever it looks like. After "-classpath", the argument "-Znk" becomes a
// class path and is not read as an option here.
void CommandLine::addForEngine(const std::string& argument)
{
    if (!pendingSwitch_.empty()) {
        // Must be worked out before the clear, which empties the text compared here.
        const bool locale = pendingSwitch_ == "-locale";
        pendingSwitch_.clear();
        if (locale) {
            if (argument == "ja_JP")
                japanese_ = true;
            // The value goes to neither the compiler nor the engine: "-locale en A.java" leaves
            // "-locale" as compiler argument and A.java as the one source.
            return;
        }
        engineInputs_.push_back({EngineInput::Kind::ClassPath, argument});
        compilerArguments_.push_back(argument);
        return;
    }
    if (!argument.starts_with('-') && argument != ".") {
        engineInputs_.push_back({EngineInput::Kind::Source, argument});
        return;
    }
    compilerArguments_.push_back(argument);
    if (isClassPathSwitch(argument) || argument == "-locale")
        pendingSwitch_ = argument;
    else if (argument.starts_with(kBootClassPathPrefix))
        engineInputs_.push_back({EngineInput::Kind::ClassPath, argument.substr(sizeof kBootClassPathPrefix - 1)});
}
