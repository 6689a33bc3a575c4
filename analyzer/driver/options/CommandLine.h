// The analyser's command line, read once: the option reader hands over every argument it keeps (all but
// -Zoi and -Zop), and this sorts each into the switches of the run, the sources and class paths for the
// parse engine, the pass-through compiler's arguments and the arguments that may name a file. The output
// setup, the run and the compile read the result; none of them walks the arguments again.
#pragma once

#include <string>
#include <vector>

class CommandLine {
public:
    // What the parse engine is given, in the order of the arguments.
    struct EngineInput {
        enum class Kind { Source, ClassPath };
        Kind kind;
        std::string text;  // Source: the file as named (it may not exist); ClassPath: the entries to prepend
        bool operator==(const EngineInput&) const = default;
    };

    // Takes the next argument after the program name.
    void add(const std::string& argument);

    // The switches of the run, wherever they stand (also as the value of another switch).
    int verboseSwitches() const { return verboseSwitches_; }   // each -Zvm
    bool debug() const { return debug_; }                      // -Zdb
    bool rulesOff() const { return rulesOff_; }                // -Zoff
    bool showsViolations() const { return showsViolations_; }  // -Znk
    bool recursive() const { return recursive_; }              // -Zrecursive
    bool japanese() const { return japanese_; }                // -Locale_Ja, or -locale ja_JP
    bool timed() const { return timed_; }                      // -t
    // Arguments that look like the analyser's switches (-Z...) but are none of them, in order.
    const std::vector<std::string>& unknownSwitches() const { return unknownSwitches_; }

    const std::vector<EngineInput>& engineInputs() const { return engineInputs_; }
    // The switch (-classpath, -bootclasspath, -locale) that ends the line without the value it takes;
    // "" when there is none.
    const std::string& switchWithoutValue() const { return pendingSwitch_; }

    // The pass-through compiler's options, each argument once: every argument that begins with "-" (-Zvm and
    // -Zdb as -verbose), ".", and the value of a class-path switch; the value of -locale is left out.
    const std::vector<std::string>& compilerArguments() const { return compilerArguments_; }
    // The compiler's files: every argument that does not begin with "-", but the value of a class-path switch.
    const std::vector<std::string>& fileArguments() const { return fileArguments_; }
    // The arguments that may name a file (sources and class-path entries): all but the switches and ".".
    const std::vector<std::string>& inputs() const { return inputs_; }

private:
    void noteSwitch(const std::string& argument);
    void addForEngine(const std::string& argument);

    int verboseSwitches_ = 0;
    bool debug_ = false;
    bool rulesOff_ = false;
    bool showsViolations_ = false;
    bool recursive_ = false;
    bool japanese_ = false;
    bool timed_ = false;
    std::vector<std::string> unknownSwitches_;
    std::vector<EngineInput> engineInputs_;
    std::vector<std::string> compilerArguments_;
    std::vector<std::string> fileArguments_;
    std::vector<std::string> inputs_;
    // The switch whose value the next argument is, for the engine and the compiler ("" for none); and
    // whether the next argument is a class-path value to leave off the compiler's files.
    std::string pendingSwitch_;
    bool skipFileArgument_ = false;
};
