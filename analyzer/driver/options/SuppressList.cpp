// Suppression rules and their list: only consecutive equal rules collapse, so the order of the options
// stays meaningful (suppress A, suppress B, suppress A keeps three rules).
#include "SuppressList.h"

#include "Files.h"
#include "Pathname.h"
#include "StringUtil.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

SuppRule::SuppRule(std::string item, bool unsuppress, std::string file, std::string klass, std::string type)
    : _item(std::move(item)), _unsuppress(unsuppress), _file(std::move(file)), _class(std::move(klass)),
      _type(std::move(type))
{ }

bool SuppRule::operator==(const SuppRule& other) const
{
    return _item == other._item && _unsuppress == other._unsuppress && _file == other._file && _class == other._class &&
           _type == other._type;
}

bool SuppRule::itemMatches(const std::string& pattern, const std::string& item)
{
    if (streq(pattern.c_str(), item.c_str()))
        return true;
    size_t dash = pattern.rfind('-');
    return dash != std::string::npos && streq(pattern.c_str() + dash + 1, item.c_str());
}

void SuppressList::addToList(const SuppRule& rule)
{
    if (!_rules.empty() && _rules.back() == rule)
        return;
    _rules.push_back(rule);
    _index.reset();
}

void SuppressList::addToList(std::string item, bool unsuppress, std::string file, std::string klass, std::string type)
{
    addToList(SuppRule(std::move(item), unsuppress, std::move(file), std::move(klass), std::move(type)));
}

namespace {

bool hasWildcard(const std::string& pattern) { return pattern.find_first_of("*?") != std::string::npos; }

// The name a file pattern or a violation's file is compared by: absolute against the current directory,
// backslashes turned into "/". False for a name whose absolute form is too long for the file services,
// which end the program for it; such a name is left to them, when it is compared at all.
bool comparedName(const std::string& name, std::string& out)
{
    if (name.empty()) {
        out.clear();
        return true;
    }
    Pathname absolute = Pathname(name).absolutePath();
    if (absolute.length() > 1023)
        return false;
    out = normalize_filename(absolute.str());
    return true;
}

struct RuleHash {
    size_t operator()(const SuppRule& rule) const
    {
        std::hash<std::string> text;
        size_t h = text(rule.item());
        for (const std::string* field : {&rule.file(), &rule.klass(), &rule.type()})
            h = h * 31 + text(*field);
        return h * 2 + (rule.unsuppress() ? 1 : 0);
    }
};

}  // namespace

// Entries that can decide, each list latest first. An entry goes under the file it names exactly (its
// compared name) if it names one, else under the item it names exactly (and the part after the item's
// last '-', which matches too), else among the general ones. An entry equal to a later one never decides
// (the later one decides first, the same way) and is left out.
struct SuppressList::Index {
    std::vector<std::string> files;  // the compared name of each entry's file pattern
    std::vector<bool> fileKnown;     // false: a lone "*", or a name too long to compare
    std::unordered_map<std::string, std::vector<int>> byFile;
    std::unordered_map<std::string, std::vector<int>> byItem;
    std::vector<int> general;
};

const SuppressList::Index& SuppressList::index() const
{
    if (_index)
        return *_index;
    auto built = std::make_shared<Index>();
    const int count = size();
    built->files.resize(static_cast<size_t>(count));
    built->fileKnown.assign(static_cast<size_t>(count), false);
    std::unordered_set<SuppRule, RuleHash> later;
    for (int i = count - 1; i >= 0; --i) {
        const SuppRule& rule = _rules[static_cast<size_t>(i)];
        if (!later.insert(rule).second)
            continue;
        std::string& file = built->files[static_cast<size_t>(i)];
        bool known = rule.file() != "*" && comparedName(rule.file(), file);
        built->fileKnown[static_cast<size_t>(i)] = known;
        if (known && !hasWildcard(file)) {
            built->byFile[file].push_back(i);
        } else if (!hasWildcard(rule.item())) {
            built->byItem[rule.item()].push_back(i);
            size_t dash = rule.item().rfind('-');
            if (dash != std::string::npos)
                built->byItem[rule.item().substr(dash + 1)].push_back(i);
        } else {
            built->general.push_back(i);
        }
    }
    _index = built;
    return *_index;
}

int SuppressList::verdict(const SuppRule& entry, const SuppRule& own)
{
    // An entry naming a field exactly never applies to a violation whose own field is the wildcard.
    const std::string* fields[4][2] = {{&entry.item(), &own.item()},
                                       {&entry.file(), &own.file()},
                                       {&entry.klass(), &own.klass()},
                                       {&entry.type(), &own.type()}};
    for (auto& field : fields)
        if (*field[0] != "*" && *field[1] == "*")
            return 2;

    if (!SuppRule::itemMatches(entry.item(), own.item()))
        return 3;
    if (!streq(entry.type().c_str(), own.type().c_str()))
        return 3;
    // A lone "*" stands for every file: anchored at the current directory it would miss files elsewhere.
    if (entry.file() != "*") {
        std::string entryFile = normalize_filename(Files::absPath(entry.file()));
        std::string ownFile = normalize_filename(Files::absPath(own.file()));
        if (!streq(entryFile.c_str(), ownFile.c_str()))
            return 3;
    }
    if (!streq(entry.klass().c_str(), own.klass().c_str()))
        return 3;
    return entry.unsuppress() ? 0 : 1;
}

// verdict(entry i, own) with the compared names worked out once: no field of own is "*" here.
int SuppressList::verdict(int i, const SuppRule& own, const std::string& ownFile) const
{
    const SuppRule& entry = _rules[static_cast<size_t>(i)];
    if (!SuppRule::itemMatches(entry.item(), own.item()))
        return 3;
    if (!streq(entry.type().c_str(), own.type().c_str()))
        return 3;
    if (entry.file() != "*") {
        if (!index().fileKnown[static_cast<size_t>(i)])
            return verdict(entry, own);  // a name too long: the file services end the program for it
        if (!streq(index().files[static_cast<size_t>(i)].c_str(), ownFile.c_str()))
            return 3;
    }
    if (!streq(entry.klass().c_str(), own.klass().c_str()))
        return 3;
    return entry.unsuppress() ? 0 : 1;
}

int SuppressList::decide(const SuppRule& own) const
{
    if (_rules.empty())
        return 3;
    std::string ownFile;
    bool plain = own.item() != "*" && own.file() != "*" && own.klass() != "*" && own.type() != "*";
    if (!plain || !comparedName(own.file(), ownFile)) {
        // Every entry in turn, as the verdicts are defined.
        int decision = 3;
        for (const SuppRule& entry : _rules) {
            int v = verdict(entry, own);
            if (v != 2 && v != 3)
                decision = v;
        }
        return decision;
    }
    const Index& built = index();
    static const std::vector<int> none;
    auto byFile = built.byFile.find(ownFile);
    auto byItem = built.byItem.find(own.item());
    const std::vector<int>* lists[3] = {byFile == built.byFile.end() ? &none : &byFile->second,
                                        byItem == built.byItem.end() ? &none : &byItem->second, &built.general};
    size_t next[3] = {0, 0, 0};
    // The three lists hold distinct entries, each latest first: the latest entry of all comes next.
    for (;;) {
        int best = -1;
        int from = -1;
        for (int l = 0; l < 3; ++l)
            if (next[l] < lists[l]->size() && (*lists[l])[next[l]] > best) {
                best = (*lists[l])[next[l]];
                from = l;
            }
        if (from < 0)
            return 3;
        ++next[from];
        int v = verdict(best, own, ownFile);
        if (v == 0 || v == 1)
            return v;
    }
}
