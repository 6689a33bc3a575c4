// The analyser's option reader: option keys and their effect on the option state, suppress and unsuppress
// rules, and the global suppressions file.
#include "JavaTesselOptionReader.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>

#include "Files.h"
#include "FillWild.h"
#include "RunInputs.h"
#include "StringUtil.h"
#include "VistrelOptions.h"

namespace {

std::string join(const std::vector<std::string>& values, const char* separator)
{
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += separator;
        out += values[i];
    }
    return out;
}

// Read also without the tool's prefix, from an options file.
constexpr bool Unprefixed = true;

bool namesRuleItem(const std::string& pattern, const std::vector<std::string>& ruleItems)
{
    for (const std::string& item : ruleItems)
        if (SuppRule::itemMatches(pattern, item))
            return true;
    return false;
}

}  // namespace

JavaTesselOptionReader::JavaTesselOptionReader(OvrcState& state, ViewerPortSetter setViewerPort,
                                               std::vector<std::string> ruleItems)
    : _VistrelOptionReader("BrightmossJava"), _state(state), _setViewerPort(setViewerPort),
      _ruleItems(std::move(ruleItems))
{ }

void JavaTesselOptionReader::registerOptionKeys()
{
    // The path of the global suppressions file is delivered as written: canonical form would lower-case it
    // and drop its hyphens and underscores.
    static const struct {
        const char* name;
        int flag;
    } keys[] = {
        {"analyzeonly", 1},
        {"loadclassfiles", 1},
        {"suppressfile", 0},
        {"suppresspackage", 0},
        {"suppressparserwarnings", 1},
        {"classpath", 0},
        {"globalsuppressions", 0},
        {"ide", 1},
        {"usingide", 1},
        {"verbosity", 1},
        {"classnameregexp", 0},
        {"instancevariableregexp", 0},
        {"classvariableregexp", 0},
        {"methodregexp", 0},
        {"classmethodregexp", 0},
        {"localvariableregexp", 0},
        {"interfaceregexp", 0},
        {"methodparameterregexp", 0},
        {"exceptionregexp", 0},
        {"javadoc", 1},
        {"summaryreport", 1},
    };
    for (const auto& key : keys)
        global_option(key.name, key.flag);
}

void register_quell_options()
{
    static const char* const names[] = {
        "bodybackgroundcolor",
        "bodyfont",
        "bodyheight",
        "bodytextcolor",
        "bodywidth",
        "headerbackgroundcolor",
        "headersessioncolor",
        "headersessiontextcolor",
        "headerfont",
        "headerheight",
        "headerhighlightcolor",
        "headerhighlighttextcolor",
        "headertextcolor",
        "headerwidth",
        "port",
        "toolbar",
    };
    for (const char* name : names)
        set_tool_option(name, 1);
    set_tool_option("visual", 0);
}

void read_analyzer_options(OvrcState& state, int& argc, char** argv,
                           JavaTesselOptionReader::ViewerPortSetter setViewerPort,
                           const std::vector<std::string>& ruleItems, CommandLine* commandLine)
{
    vistrel_globals().acronym = "javac";
    JavaTesselOptionReader reader(state, setViewerPort, ruleItems);
    set_tool_alias("quell");
    register_quell_options();
    _VistrelOptionReader::KeptArgument keep;
    if (commandLine != nullptr)
        keep = [commandLine](const char* argument) { commandLine->add(argument); };
    reader.read(argc, argv, keep);
}

void JavaTesselOptionReader::error() const { std::fprintf(stderr, "error in (un)suppress, check .ovrc files\n"); }

void JavaTesselOptionReader::stringToBool(bool& out, std::string value)
{
    const char* text = value.c_str();
    if (stricmp(text, "on") == 0 || stricmp(text, "true") == 0 || stricmp(text, "yes") == 0)
        out = true;
    else if (stricmp(text, "off") == 0 || stricmp(text, "false") == 0 || stricmp(text, "no") == 0)
        out = false;
    else
        error();
}

// Why a suppress or unsuppress value makes no rule; "" when it is well formed. A value is "all", or
// pairs of a keyword (item, file, class, type) and its pattern.
std::string JavaTesselOptionReader::suppressValueProblem(const std::vector<std::string>& values,
                                                         const std::vector<std::string>& ruleItems)
{
    if (values.empty())
        return "no value (\"all\" names every report)";
    if (values[0] == "all")
        return std::string();
    for (size_t i = 0; i < values.size(); i += 2) {
        const std::string& keyword = values[i];
        if (keyword.starts_with("#"))
            return "a comment must stand on a line of its own";
        if (keyword != "item" && keyword != "file" && keyword != "class" && keyword != "type")
            return "unknown keyword \"" + keyword + "\" (item, file, class or type)";
        if (i + 1 == values.size())
            return "keyword \"" + keyword + "\" without a pattern";
        // An item that no rule has hides nothing: a typo ("forty", "99") would pass unnoticed.
        if (keyword == "item" && !ruleItems.empty() && !namesRuleItem(values[i + 1], ruleItems))
            return "no built-in rule has the item \"" + values[i + 1] + "\"";
    }
    return std::string();
}

void JavaTesselOptionReader::suppress(bool unsuppress, const std::vector<std::string>& values)
{
    // A malformed entry is named and left out: taken as "every report", it would hide them all.
    std::string problem = suppressValueProblem(values, _ruleItems);
    if (!problem.empty()) {
        std::string source = optionSource();
        std::fprintf(stderr, "brightmossjava: ignoring the %s entry%s%s: %s\n", unsuppress ? "unsuppress" : "suppress",
                     source.empty() ? "" : " in ", source.c_str(), problem.c_str());
        return;
    }
    if (values[0] == "all") {
        _state.suppressList.addToList("*", unsuppress, "*", "*", "*");
        return;
    }
    std::string item = "*", file = "*", klass = "*", type = "*";
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        const std::string& keyword = values[i];
        const std::string& pattern = values[i + 1];
        if (keyword == "item")
            item = pattern;
        else if (keyword == "file")
            file = pattern;
        else if (keyword == "class")
            klass = pattern;
        else
            type = pattern;
    }
    _state.suppressList.addToList(item, unsuppress, file, klass, type);
}

void JavaTesselOptionReader::readOptionFile(std::string path)
{
    // The file may come through a pipe or a FIFO; its bytes are counted as they come in, so a device that
    // never ends stops at the bound.
    std::string text;
    Files::TextSource source;
    int error = Files::readText(path, MAX_GLOBAL_SUPPRESSIONS_BYTES, text, &source);
    // The run's reports must never be written over it, also when it is refused for its size, nor create it
    // when it is missing.
    RunInputs::ofProcess().addRead(source, RunInputs::Kind::OptionFile);
    if (error > 0) {
        RunInputs::ofProcess().addUnread(path, RunInputs::Kind::OptionFile);
        std::fprintf(stderr, "Unable to open \"%s\"!\n", path.c_str());
        return;
    }
    if (error != 0) {
        std::fprintf(stderr, "Unable to read \"%s\": %s\n", path.c_str(),
                     Files::readErrorText(error, MAX_GLOBAL_SUPPRESSIONS_BYTES).c_str());
        return;
    }
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    long count = std::strtol(line.c_str(), nullptr, 10);
    std::getline(in, line);
    // A file with fewer records than its count ends the reading at its end.
    for (long record = 0; record < count; ++record) {
        std::string fields[7];
        bool complete = true;
        for (std::string& field : fields)
            if (!std::getline(in, field)) {
                complete = false;
                break;
            }
        if (!complete)
            break;
        _state.suppressList.addToList(fields[1], fields[0] == "Unsuppress", fields[4], fields[3], fields[2]);
    }
}

// How an option's values reach its field of the state.
enum class JavaTesselOptionReader::OptionKind {
    Text,              // the first value; without one the field is emptied
    Path,              // the same, file-name codes (%i, $NAME, ~) expanded as in option file names
    Word,              // the first value
    Switch,            // an on or off word (stringToBool)
    Number,            // the number the first value begins with
    Pattern,           // the first value, added to the field's set
    PackagePattern,    // the same, a package's dots turned into slashes
    ThreeWords,        // exactly three values, joined by blanks; any other count changes nothing
    RuleFile,          // the values joined, added to the rule files
    SuppressionsFile,  // the values joined by blanks name a global suppressions file, read at once
    Suppress,          // a suppress rule (suppress)
    Unsuppress,        // an unsuppress rule
};

// One option: its name, the field it sets (of the kind's type; none for the kinds that run the reader's own
// code) and its kind. Without a value, only Text, Path, ThreeWords and the suppress rules act.
struct JavaTesselOptionReader::OptionRow {
    constexpr OptionRow(const char* name, std::string OvrcState::*text, OptionKind kind, bool unprefixed = false)
        : name(name), kind(kind), unprefixed(unprefixed), text(text)
    { }
    constexpr OptionRow(const char* name, bool OvrcState::*flag, OptionKind kind, bool unprefixed = false)
        : name(name), kind(kind), unprefixed(unprefixed), flag(flag)
    { }
    constexpr OptionRow(const char* name, int OvrcState::*number, OptionKind kind)
        : name(name), kind(kind), number(number)
    { }
    constexpr OptionRow(const char* name, std::set<std::string> OvrcState::*patterns, OptionKind kind)
        : name(name), kind(kind), patterns(patterns)
    { }
    constexpr OptionRow(const char* name, OptionKind kind) : name(name), kind(kind) { }

    const char* name;
    OptionKind kind;
    bool unprefixed = false;  // read also without the tool's prefix
    std::string OvrcState::*text = nullptr;
    bool OvrcState::*flag = nullptr;
    int OvrcState::*number = nullptr;
    std::set<std::string> OvrcState::*patterns = nullptr;
};

// Every option of the analyser but the naming patterns (see RegExpList): its name (canonical: lower case,
// no separators), the field of the state it sets and how its values reach the field. Filled at compile time.
constinit const JavaTesselOptionReader::OptionRow JavaTesselOptionReader::optionRows[] = {
    {"reportfile", &OvrcState::reportfile, OptionKind::Text, Unprefixed},
    {"reportbanner", &OvrcState::reportbanner, OptionKind::Switch, Unprefixed},
    {"reportoverwrite", &OvrcState::reportoverwrite, OptionKind::Switch, Unprefixed},
    {"usingide", &OvrcState::usingide, OptionKind::Text},
    {"classpath", &OvrcState::classpath, OptionKind::Path},
    {"suppress", OptionKind::Suppress},
    {"unsuppress", OptionKind::Unsuppress},
    {"globalsuppressions", OptionKind::SuppressionsFile},
    {"patchlevel", &OvrcState::patchlevel, OptionKind::ThreeWords},
    {"rulefile", OptionKind::RuleFile},
    {"analyzeonly", &OvrcState::analyzeonly, OptionKind::Switch},
    {"architecturename", &OvrcState::architecturename, OptionKind::Word},
    {"compiler", &OvrcState::compiler, OptionKind::Word},
    {"compileracronym", &OvrcState::compileracronym, OptionKind::Word},
    {"compilerflags", &OvrcState::compilerflags, OptionKind::Word},
    {"installdir", &OvrcState::installdir, OptionKind::Word},
    {"errorformat", &OvrcState::errorformat, OptionKind::Word},
    {"loadclassfiles", &OvrcState::loadclassfiles, OptionKind::Switch},
    {"summaryreport", &OvrcState::summaryreport, OptionKind::Switch},
    {"verbosity", &OvrcState::verbosity, OptionKind::Number},
    {"javadoc", &OvrcState::javadoc, OptionKind::Switch},
    {"suppressparserwarnings", &OvrcState::suppressparserwarnings, OptionKind::Switch},
    {"suppressfile", &OvrcState::suppressFiles, OptionKind::Pattern},
    {"suppresspackage", &OvrcState::suppressPackages, OptionKind::PackagePattern},
    {"suppresswarning", &OvrcState::suppressWarnings, OptionKind::Pattern},
    {"tempdirectory", &OvrcState::tempdirectory, OptionKind::Word},
};

void JavaTesselOptionReader::process(std::string tool, std::string name, const std::vector<std::string>& values)
{
    if (tool == "quell") {
        if (name == "port" && !values.empty()) {
            int port = leading_number(values[0].c_str());
            if (port > 1024 && _setViewerPort)
                _setViewerPort(port);
        }
        return;
    }
    const bool ownTool = tool == "brightmossjava";
    if (!ownTool && !tool.empty())
        return;
    for (const OptionRow& row : optionRows) {
        if (name != row.name)
            continue;
        if (ownTool || row.unprefixed)
            apply(row, values);
        return;
    }
    if (!ownTool)
        return;
    int patternIndex = RegExpList::indexOfKey(name);
    if (patternIndex < 0 || values.empty())
        return;  // a pattern option without value changes nothing
    _state.regExpList[patternIndex] = values;
    // Compiled here, once: a bad expression is reported once and switches its rule off.
    std::string error = _state.regExpList.compile(patternIndex);
    if (!error.empty())
        std::fprintf(stderr, "brightmossjava.%s: bad regular expression '%s' (%s); rule %d is switched off\n",
                     name.c_str(), values[0].c_str(), error.c_str(), 18 + patternIndex);
}

void JavaTesselOptionReader::apply(const OptionRow& row, const std::vector<std::string>& values)
{
    OvrcState& s = _state;
    const bool given = !values.empty();
    const std::string first = given ? values[0] : std::string();
    switch (row.kind) {
    case OptionKind::Text: s.*row.text = first; break;
    case OptionKind::Path:
        // Expanded as option file names are: an installation's .ovrc names its class library as
        // %i/lib/rt7.jar, so that the installation still works when its folder is copied or moved.
        s.*row.text = fillwild(first);
        break;
    case OptionKind::Word:
        if (given)
            s.*row.text = first;
        break;
    case OptionKind::Switch:
        if (given)
            stringToBool(s.*row.flag, first);
        break;
    case OptionKind::Number:
        if (given)
            s.*row.number = leading_number(first.c_str());
        break;
    case OptionKind::Pattern:
        if (given)
            (s.*row.patterns).insert(first);
        break;
    case OptionKind::PackagePattern: {
        if (!given)
            break;
        std::string pattern = first;
        for (char& c : pattern)
            if (c == '.')
                c = '/';
        (s.*row.patterns).insert(pattern);
        break;
    }
    case OptionKind::ThreeWords:
        if (values.size() == 3)
            s.*row.text = join(values, " ");
        break;
    case OptionKind::RuleFile:
        if (given)
            s.addRuleFile(join(values, ""));
        break;
    case OptionKind::SuppressionsFile:
        if (given)
            readOptionFile(join(values, " "));
        break;
    case OptionKind::Suppress:
    case OptionKind::Unsuppress: suppress(row.kind == OptionKind::Unsuppress, values); break;
    }
}
