// Suppression rules and their list: only consecutive equal rules collapse, so the order of the options
// stays meaningful (suppress A, suppress B, suppress A keeps three rules).
#include "SuppressList.h"

#include "Files.h"
#include "Pathname.h"
#include "StringUtil.h"

#include <algorithm>
#include <string_view>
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

// The text a pattern's matches all begin with: everything before its first "*" or "?". The matcher takes
// the characters before the first "*" one for one, so a match begins with these literally.
std::string_view literalStart(const std::string& pattern)
{
    return std::string_view(pattern).substr(0, std::min(pattern.find_first_of("*?"), pattern.size()));
}

// The text a pattern's matches all end with, reversed: everything after its last "*" or "?". What follows
// the last "*" is matched against the end of the text, character for character.
std::string reversedLiteralEnd(const std::string& pattern)
{
    size_t last = pattern.find_last_of("*?");
    std::string end = last == std::string::npos ? pattern : pattern.substr(last + 1);
    return std::string(end.rbegin(), end.rend());
}

// Rules compared by what they say, through pointers into the list: a copy of each would double the
// memory of a list of hundreds of thousands.
struct RuleHash {
    size_t operator()(const SuppRule* rule) const
    {
        std::hash<std::string> text;
        size_t h = text(rule->item());
        for (const std::string* field : {&rule->file(), &rule->klass(), &rule->type()})
            h = h * 31 + text(*field);
        return h * 2 + (rule->unsuppress() ? 1 : 0);
    }
};

struct RuleSame {
    bool operator()(const SuppRule* a, const SuppRule* b) const { return *a == *b; }
};

}  // namespace

// Entry numbers, latest first, found by the keys that begin a text. The keys are kept sorted, each with a
// link to the longest other key that begins it. Every key that begins a text also begins the greatest key
// not above the text (all keys between the two begin with it), so the keys that begin the text are that
// key's chain of links from the first one no longer than what it shares with the text: a binary search and
// at most one step per character of the text.
class SuppressList::PrefixTable {
public:
    void add(std::string_view key, int entry)
    {
        _added.push_back({_chars.size(), key.size(), entry});
        _chars.append(key);
    }

    void build()
    {
        auto keyOf = [this](const Added& a) { return std::string_view(_chars).substr(a.offset, a.length); };
        std::sort(_added.begin(), _added.end(), [&](const Added& a, const Added& b) {
            int order = keyOf(a).compare(keyOf(b));
            return order != 0 ? order < 0 : a.entry > b.entry;
        });
        std::vector<int> chain;  // the keys so far that begin the current one, shortest first
        for (const Added& added : _added) {
            std::string_view key = keyOf(added);
            if (_keys.empty() || _keys.back() != key) {
                while (!chain.empty() && key.substr(0, _keys[static_cast<size_t>(chain.back())].size()) !=
                                             _keys[static_cast<size_t>(chain.back())])
                    chain.pop_back();
                _parent.push_back(chain.empty() ? -1 : chain.back());
                chain.push_back(static_cast<int>(_keys.size()));
                _keys.push_back(key);
                _first.push_back(_entries.size());
            }
            _entries.push_back(added.entry);
        }
        _first.push_back(_entries.size());
        _added = {};
    }

    // Adds the entries of every key that begins text to out, one span per key; returns how many there are.
    size_t find(std::string_view text, std::vector<Span>& out) const
    {
        auto above = std::upper_bound(_keys.begin(), _keys.end(), text);
        if (above == _keys.begin())
            return 0;
        int k = static_cast<int>(above - _keys.begin()) - 1;
        std::string_view nearest = _keys[static_cast<size_t>(k)];
        size_t shared = 0;
        while (shared < nearest.size() && shared < text.size() && nearest[shared] == text[shared])
            ++shared;
        while (k >= 0 && _keys[static_cast<size_t>(k)].size() > shared)
            k = _parent[static_cast<size_t>(k)];
        size_t total = 0;
        for (; k >= 0; k = _parent[static_cast<size_t>(k)]) {
            const int* entries = _entries.data();
            Span span{entries + _first[static_cast<size_t>(k)], entries + _first[static_cast<size_t>(k) + 1]};
            total += span.size();
            out.push_back(span);
        }
        return total;
    }

    bool empty() const { return _keys.empty(); }

private:
    struct Added {
        size_t offset;  // in _chars
        size_t length;
        int entry;
    };
    std::string _chars;                   // every key, one after the other
    std::vector<Added> _added;            // until build()
    std::vector<std::string_view> _keys;  // distinct, sorted; they point into _chars
    std::vector<int> _parent;             // the longest other key that begins each key, or -1
    std::vector<size_t> _first;           // _keys[k]'s entries are _entries[_first[k]] up to _entries[_first[k + 1]]
    std::vector<int> _entries;
};

// Entries that can decide, each list latest first. An entry goes under the file it names exactly (its
// compared name) if it names one, else among the patterned ones. An entry equal to a later one never
// decides (the later one decides first, the same way) and is left out.
//
// The patterned entries are filed three times over, so that a violation asks only those that can match it
// by one of three fields: by the file pattern's literal start and, as well, by its literal end (a match has
// both), or among those with no usable file pattern (a lone "*", or a name too long to compare); by the
// item they name exactly (and the part after the item's last '-', which matches too), or among those whose
// item is a pattern; by the class they name exactly, or among those whose class is a pattern. A violation
// takes whichever way gives it the fewest entries to ask.
struct SuppressList::Index {
    std::vector<std::string> files;  // the compared name of each entry's file pattern
    std::vector<bool> fileKnown;     // false: a lone "*", or a name too long to compare
    std::unordered_map<std::string, std::vector<int>> byFile;
    size_t patterned = 0;  // how many entries the rest holds
    PrefixTable byFileStart;
    PrefixTable byFileEnd;  // keyed by the reversed literal end
    std::vector<int> anyFile;
    std::unordered_map<std::string, std::vector<int>> byItem;
    std::vector<int> anyItem;
    std::unordered_map<std::string, std::vector<int>> byClass;
    std::vector<int> anyClass;
};

const SuppressList::Index& SuppressList::index() const
{
    if (_index)
        return *_index;
    auto built = std::make_shared<Index>();
    const int count = size();
    built->files.resize(static_cast<size_t>(count));
    built->fileKnown.assign(static_cast<size_t>(count), false);
    std::unordered_set<const SuppRule*, RuleHash, RuleSame> later;
    for (int i = count - 1; i >= 0; --i) {
        const SuppRule& rule = _rules[static_cast<size_t>(i)];
        if (!later.insert(&rule).second)
            continue;
        std::string& file = built->files[static_cast<size_t>(i)];
        bool known = rule.file() != "*" && comparedName(rule.file(), file);
        built->fileKnown[static_cast<size_t>(i)] = known;
        if (known && !hasWildcard(file)) {
            built->byFile[file].push_back(i);
            continue;
        }
        ++built->patterned;
        if (known) {
            built->byFileStart.add(literalStart(file), i);
            built->byFileEnd.add(reversedLiteralEnd(file), i);
        } else {
            built->anyFile.push_back(i);
        }
        if (hasWildcard(rule.item())) {
            built->anyItem.push_back(i);
        } else {
            built->byItem[rule.item()].push_back(i);
            size_t dash = rule.item().rfind('-');
            if (dash != std::string::npos)
                built->byItem[rule.item().substr(dash + 1)].push_back(i);
        }
        if (hasWildcard(rule.klass()))
            built->anyClass.push_back(i);
        else
            built->byClass[rule.klass()].push_back(i);
    }
    built->byFileStart.build();
    built->byFileEnd.build();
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
    std::vector<Span> lists;
    auto byFile = built.byFile.find(ownFile);
    if (byFile != built.byFile.end())
        lists.push_back(Span{byFile->second.data(), byFile->second.data() + byFile->second.size()});
    if (built.patterned > 0)
        addPatterned(built, own, ownFile, lists);
    // The lists hold distinct entries, each latest first: the latest entry of all comes next.
    auto earlier = [](const Span& a, const Span& b) { return *a.begin < *b.begin; };
    std::make_heap(lists.begin(), lists.end(), earlier);
    while (!lists.empty()) {
        if (lists.size() == 1) {  // the last list left is taken in its own order
            for (const int* i = lists.front().begin; i != lists.front().end; ++i) {
                int v = verdict(*i, own, ownFile);
                if (v == 0 || v == 1)
                    return v;
            }
            return 3;
        }
        std::pop_heap(lists.begin(), lists.end(), earlier);
        Span& next = lists.back();
        int v = verdict(*next.begin++, own, ownFile);
        if (v == 0 || v == 1)
            return v;
        if (next.begin == next.end)
            lists.pop_back();
        else
            std::push_heap(lists.begin(), lists.end(), earlier);
    }
    return 3;
}

// Adds to lists the patterned entries that can match the violation, by its file, its item or its class,
// whichever way gives the fewest.
void SuppressList::addPatterned(const Index& built, const SuppRule& own, const std::string& ownFile,
                                std::vector<Span>& lists)
{
    auto spanOf = [](const std::vector<int>& entries) { return Span{entries.data(), entries.data() + entries.size()}; };
    static const std::vector<int> none;
    auto named = [](const std::unordered_map<std::string, std::vector<int>>& map,
                    const std::string& key) -> const std::vector<int>& {
        auto found = map.find(key);
        return found == map.end() ? none : found->second;
    };
    std::vector<Span> byFile, byEnd;
    size_t fileCount = built.anyFile.size();
    if (!built.byFileStart.empty()) {
        size_t starts = built.byFileStart.find(ownFile, byFile);
        size_t ends = built.byFileEnd.find(std::string(ownFile.rbegin(), ownFile.rend()), byEnd);
        fileCount += std::min(starts, ends);
        if (ends < starts)
            byFile.swap(byEnd);
    }
    byFile.push_back(spanOf(built.anyFile));
    const std::vector<int>& sameItem = named(built.byItem, own.item());
    const std::vector<int>& sameClass = named(built.byClass, own.klass());
    size_t itemCount = sameItem.size() + built.anyItem.size();
    size_t classCount = sameClass.size() + built.anyClass.size();
    std::vector<Span> chosen;
    if (itemCount <= fileCount && itemCount <= classCount)
        chosen = {spanOf(sameItem), spanOf(built.anyItem)};
    else if (classCount < fileCount)
        chosen = {spanOf(sameClass), spanOf(built.anyClass)};
    else
        chosen.swap(byFile);
    for (const Span& span : chosen)
        if (span.begin != span.end)
            lists.push_back(span);
}
