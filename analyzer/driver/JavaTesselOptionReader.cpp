// The analyser's option reader: option keys and their effect on the option state, suppress and unsuppress
// rules, and the global suppressions file.
#include "JavaTesselOptionReader.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "FillWild.h"
#include "StringUtil.h"
#include "VistrelOptions.h"

namespace {

// The separator goes between values only, so an empty list gives an empty string and a single
// value comes back unchanged. With " " the values "my" and "rules" become "my rules", with "" they
// become "myrules"; process uses the first form for globalsuppressions and the second for
// rulefile.
std::string join(const std::vector<std::string>& values, const char* separator)
{
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += separator;
        out += values[i];
    }
    return out;
}

}  // namespace

JavaTesselOptionReader::JavaTesselOptionReader(OvrcState& state, ViewerPortSetter setViewerPort)
    : _VistrelOptionReader("BrightmossJava"), _state(state), _setViewerPort(setViewerPort)
{
}

// Registering a key only declares it: its effect is a branch in process, so a new option needs
// both. Flag 0 stands on the keys whose values are names, paths or expressions, where letter case
// and punctuation carry meaning.
void JavaTesselOptionReader::registerOptionKeys()
{
    // The path of the global suppressions file is delivered as written: canonical form would lower-case it
    // and drop its hyphens and underscores.
    static const struct {
        const char* name;
        int flag;
    } keys[] = {
        {"analyzeonly", 1},          {"loadclassfiles", 1},         {"suppressfile", 0},
        {"suppresspackage", 0},      {"suppressparserwarnings", 1}, {"classpath", 0},
        {"globalsuppressions", 0},   {"ide", 1},                    {"usingide", 1},
        {"verbosity", 1},            {"classnameregexp", 0},        {"instancevariableregexp", 0},
        {"classvariableregexp", 0},  {"methodregexp", 0},           {"classmethodregexp", 0},
        {"localvariableregexp", 0},  {"interfaceregexp", 0},        {"methodparameterregexp", 0},
        {"exceptionregexp", 0},      {"javadoc", 1},                {"summaryreport", 1},
    };
    for (const auto& key : keys) global_option(key.name, key.flag);
}

// Of these keys process acts on port alone; it returns without effect for the others.
void register_quell_options()
{
    static const char* const names[] = {
        "bodybackgroundcolor", "bodyfont",           "bodyheight",          "bodytextcolor",
        "bodywidth",           "headerbackgroundcolor", "headersessioncolor", "headersessiontextcolor",
        "headerfont",          "headerheight",       "headerhighlightcolor", "headerhighlighttextcolor",
        "headertextcolor",     "headerwidth",        "port",                "toolbar",
    };
    for (const char* name : names) set_tool_option(name, 1);
    set_tool_option("visual", 0);
}

// The acronym, the alias and the viewer's keys are set up before read walks the options. The
// argument count is passed by reference, so the caller sees it lowered. The reader itself lasts
// only for this call, and what it learned stays in state.
void read_analyzer_options(OvrcState& state, int& argc, char** argv,
                           JavaTesselOptionReader::ViewerPortSetter setViewerPort)
{
    vistrel_globals().acronym = "javac";
    JavaTesselOptionReader reader(state, setViewerPort);
    set_tool_alias("quell");
    register_quell_options();
    reader.read(argc, argv);
}

void JavaTesselOptionReader::error() const { std::fprintf(stderr, "error in (un)suppress, check .ovrc files\n"); }

// Letter case is ignored, so "ON" and "on" are the same. Any other word, "1" for instance, leaves
// out at the value it had and prints the error line.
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
std::string JavaTesselOptionReader::suppressValueProblem(const std::vector<std::string>& values)
{
    if (values.empty()) return "no value (\"all\" names every report)";
    if (values[0] == "all") return std::string();
    // Keywords stand at the even positions, hence the step of two. The test for "#" comes before
    // the one for unknown keywords so that a trailing comment gets its own message.
    for (size_t i = 0; i < values.size(); i += 2) {
        const std::string& keyword = values[i];
        if (keyword.starts_with("#")) return "a comment must stand on a line of its own";
        if (keyword != "item" && keyword != "file" && keyword != "class" && keyword != "type")
            return "unknown keyword \"" + keyword + "\" (item, file, class or type)";
        // An odd number of values leaves the last keyword alone: for the single value "item", i +
        // 1 is 1, which equals the size.
        if (i + 1 == values.size()) return "keyword \"" + keyword + "\" without a pattern";
    }
    return std::string();
}

void JavaTesselOptionReader::suppress(bool unsuppress, const std::vector<std::string>& values)
{
    // A malformed entry is named and left out: taken as "every report", it would hide them all.
    std::string problem = suppressValueProblem(values);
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
    // Each field starts as the match-all pattern and a pair narrows only its own: "item 12 class
    // Foo" gives item 12, class Foo, and "*" for file and type. When a keyword is repeated, its
    // last pattern wins. The final else can only be "type", since suppressValueProblem has turned
    // away other keywords.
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

// The layout is a line with the record count, one line that is skipped, then seven lines per
// record. A file that cannot be opened is named on standard error and adds no rules.
void JavaTesselOptionReader::readOptionFile(std::string path)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "Unable to open \"%s\"!\n", path.c_str());
        return;
    }
    std::string line;
    std::getline(in, line);
    // A first line that does not begin with a number counts as 0, so no record is read.
    long count = std::strtol(line.c_str(), nullptr, 10);
    std::getline(in, line);
    // A file with fewer records than its count ends the reading at its end.
    for (long record = 0; record < count; ++record) {
        // All seven lines are read although only the first five are used; otherwise the next
        // record would start at the wrong line.
        std::string fields[7];
        bool complete = true;
        for (std::string& field : fields)
            if (!std::getline(in, field)) {
                complete = false;
                break;
            }
        // A record cut short by the end of the file is dropped whole, never added with empty
        // fields.
        if (!complete) break;
        // The file's order differs from the parameter order: after the action come item, type,
        // class and file. An action other than exactly "Unsuppress" makes a suppress rule.
        _state.suppressList.addToList(fields[1], fields[0] == "Unsuppress", fields[4], fields[3], fields[2]);
    }
}

void JavaTesselOptionReader::process(std::string tool, std::string name, const std::vector<std::string>& values)
{
    OvrcState& s = _state;
    const bool hasValue = !values.empty();
    const std::string first = hasValue ? values[0] : std::string();

    if (tool == "quell") {
        if (name == "port" && hasValue) {
            int port = leading_number(first.c_str());
            // Ports up to and including 1024 are ignored without a message, as is any port when no
            // setter was given.
            if (port > 1024 && _setViewerPort) _setViewerPort(port);
        }
        return;
    }
    if (tool.empty() || tool == "brightmossjava") {
        if (name == "reportfile") {
            // Without a value this clears the name; setOutputDevice then says that no file is
            // named and sends the violations to standard error.
            s.reportfile = first;
            return;
        }
        if (name == "reportbanner") {
            if (hasValue) stringToBool(s.reportbanner, first);
            return;
        }
        if (name == "reportoverwrite") {
            if (hasValue) stringToBool(s.reportoverwrite, first);
            return;
        }
    }
    // The three report options above are also taken without a tool name; everything below needs
    // the tool's own.
    if (tool != "brightmossjava") return;

    int patternIndex = RegExpList::indexOfKey(name);
    if (patternIndex >= 0) {
        if (!hasValue) return;   // a pattern option without value changes nothing
        // The new list replaces the earlier one for this key, it does not add to it.
        s.regExpList[patternIndex] = values;
        // Compiled here, once: a bad expression is reported once and switches its rule off.
        std::string error = s.regExpList.compile(patternIndex);
        // Rule numbers follow the key's index from 18 on, so index 2 is reported as rule 20.
        if (!error.empty())
            std::fprintf(stderr, "brightmossjava.%s: bad regular expression '%s' (%s); rule %d is switched off\n",
                         name.c_str(), values[0].c_str(), error.c_str(), 18 + patternIndex);
        return;
    }
    if (name == "usingide") {
        s.usingide = first;
    } else if (name == "classpath") {
        // Expanded as option file names are: an installation's .ovrc names its class library as
        // %i/lib/rt7.jar, so that the installation still works when its folder is copied or moved.
        s.classpath = fillwild(first);
    } else if (name == "suppress" || name == "unsuppress") {
        // Passed on even when empty, so that suppress can report the missing value.
        suppress(name == "unsuppress", values);
    } else if (name == "globalsuppressions") {
        if (hasValue) readOptionFile(join(values, " "));
    } else if (name == "patchlevel") {
        if (values.size() == 3) s.patchlevel = values[0] + " " + values[1] + " " + values[2];
    } else if (name == "rulefile") {
        if (hasValue) s.addRuleFile(join(values, ""));
    } else if (!hasValue) {
        // From here on each branch may rely on a first value; an option without one keeps its
        // earlier setting. The branches above handle an empty list themselves, so the order
        // matters.
        return;
    } else if (name == "analyzeonly") {
        stringToBool(s.analyzeonly, first);
    } else if (name == "architecturename") {
        s.architecturename = first;
    } else if (name == "compiler") {
        s.compiler = first;
    } else if (name == "compileracronym") {
        s.compileracronym = first;
    } else if (name == "compilerflags") {
        s.compilerflags = first;
    } else if (name == "installdir") {
        s.installdir = first;
    } else if (name == "errorformat") {
        s.errorformat = first;
    } else if (name == "loadclassfiles") {
        stringToBool(s.loadclassfiles, first);
    } else if (name == "summaryreport") {
        stringToBool(s.summaryreport, first);
    } else if (name == "verbosity") {
        s.verbosity = leading_number(first.c_str());
    } else if (name == "javadoc") {
        stringToBool(s.javadoc, first);
    } else if (name == "suppressparserwarnings") {
        stringToBool(s.suppressparserwarnings, first);
    } else if (name == "suppressfile") {
        s.suppressFiles.insert(first);
    } else if (name == "suppresspackage") {
        std::string pattern = first;
        for (char& c : pattern)
            if (c == '.') c = '/';
        s.suppressPackages.insert(pattern);
    } else if (name == "suppresswarning") {
        s.suppressWarnings.insert(first);
    } else if (name == "tempdirectory") {
        s.tempdirectory = first;
    }
}
