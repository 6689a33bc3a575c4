// Flat arrays of entries ordered by name: each entry has a `name`, an interned identifier, compared by
// address. The entries of one name form one run, found by binary search; a stable order keeps them in the
// order they were added. Lighter than a hash map of per-name lists where an index lives for a whole run.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

class Identifier;

// Orders the entries by name, a name's entries in their present order.
template <typename Entry> void orderByName(std::vector<Entry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return std::less<>()(a.name, b.name); });
}

// The run of id's entries in entries (ordered by orderByName) as [first, last) positions.
template <typename Entry>
std::pair<std::size_t, std::size_t> nameRun(const std::vector<Entry>& entries, const Identifier* id)
{
    auto below = [](const Entry& entry, const Identifier* name) { return std::less<>()(entry.name, name); };
    auto above = [](const Identifier* name, const Entry& entry) { return std::less<>()(name, entry.name); };
    auto first = std::lower_bound(entries.begin(), entries.end(), id, below);
    auto last = std::upper_bound(first, entries.end(), id, above);
    return {static_cast<std::size_t>(first - entries.begin()), static_cast<std::size_t>(last - entries.begin())};
}
