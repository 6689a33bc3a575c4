// The analyser's option reader: receives every accepted option of the tool "brightmossjava" and of the
// viewer alias "quell", and stores it into the analyser's option state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "OvrcState.h"
#include "VistrelOptionReader.h"

// The largest global suppressions file read. The test tool writes some hundreds of entries, some
// kilobytes; a file that never ends is refused before it fills the memory.
constexpr int64_t MAX_GLOBAL_SUPPRESSIONS_BYTES = int64_t{4} << 20;

class JavaTesselOptionReader : public _VistrelOptionReader {
public:
    // Sets the viewer's base port (quell.port above 1024); the driver passes the viewer client's setter.
    typedef void (*ViewerPortSetter)(int port);

    // The state must outlive the reader. ruleItems are the items of the built-in rules, which the item
    // pattern of a suppress entry must name; without them any item is taken.
    explicit JavaTesselOptionReader(OvrcState& state, ViewerPortSetter setViewerPort = nullptr,
                                    std::vector<std::string> ruleItems = {});
    virtual ~JavaTesselOptionReader() = default;

    void process(std::string tool, std::string name, const std::vector<std::string>& values) override;

    // "on", "true", "yes" / "off", "false", "no" in any case; anything else leaves out as it is and
    // reports error().
    void stringToBool(bool& out, std::string value);
    // Reads a global suppressions file (a file, a pipe, a FIFO or a device) into the suppression list; one
    // that cannot be read or passes MAX_GLOBAL_SUPPRESSIONS_BYTES is named on standard error and adds nothing.
    void readOptionFile(std::string path);
    // "error in (un)suppress, check .ovrc files" on standard error.
    void error() const;

    // The analyser's own option keys, registered with the options library before any file is read.
    static void registerOptionKeys();

    // Why a suppress or unsuppress value is malformed (no value, an unknown keyword, a keyword without
    // its pattern, an item pattern that names none of ruleItems when they are given); "" when it makes a rule.
    static std::string suppressValueProblem(const std::vector<std::string>& values,
                                            const std::vector<std::string>& ruleItems = {});

private:
    // The analyser's options (but the naming patterns) as a table, defined with the reader: each row names
    // an option, the field of the state it sets and how its values reach the field.
    enum class OptionKind;
    struct OptionRow;
    static const OptionRow optionRows[];
    // Sets the row's field from the option's values.
    void apply(const OptionRow& row, const std::vector<std::string>& values);

    // Adds the rule the value describes; a malformed value is reported with its source and adds none.
    void suppress(bool unsuppress, const std::vector<std::string>& values);

    OvrcState& _state;
    ViewerPortSetter _setViewerPort;
    std::vector<std::string> _ruleItems;
};

// Makes the viewer's option names legal without a prefix.
void register_quell_options();

// Reads every option source into state the way the analyser does: compiler acronym "javac", the alias
// "quell" and its option names, then the option files, -Zoi lines and -Zop files (removed from argv, argc
// recounted). The analyser's keys must be registered first (JavaTesselOptionReader::registerOptionKeys).
// ruleItems: the built-in rules' items that suppress entries must name (none: not checked). commandLine,
// when given, takes every argument that stays after the program name, in the same walk.
void read_analyzer_options(OvrcState& state, int& argc, char** argv,
                           JavaTesselOptionReader::ViewerPortSetter setViewerPort = nullptr,
                           const std::vector<std::string>& ruleItems = {}, CommandLine* commandLine = nullptr);
