// The rules-on list: a text file named by KOVRA_RULESON_PATH through which the test tool picks the
// built-in rule items to run and the user rule files to load for one analysis.
#pragma once

#include <cstdint>
#include <string>

// The largest list read: a list names some tens of items and rule files, so a megabyte is far above any
// real one, and a file that never ends is refused before it fills the memory.
constexpr int64_t MAX_RULES_ON_LIST_BYTES = int64_t{1} << 20;

// Reads the list file at path: one entry per line, read in pieces of at most 79 characters (a longer
// line gives several entries; only the piece that ends with the newline loses it, with a carriage
// return before it); blanks and tabs around an entry are dropped. Returns a new array
// of new NUL-terminated entries (the caller owns both) and stores their number in count; returns null,
// leaving count alone, after writing "cannot open <path>" to standard error when the file does not open,
// or "cannot read <path>: Is a directory" (a folder; "...: is a socket") or "...: larger than 1 MiB".
// The list may be a pipe, a FIFO or a character device as well as a file.
char** readRulesOnList(const char* path, int& count);

// Releases a list returned by readRulesOnList or getRulesOnList with its count entries.
void freeRulesOnList(char** list, int count);

// The list named by KOVRA_RULESON_PATH. The variable is read once per process; a file that fails to
// open is reported once and the list is then absent for the rest of the process. Every call that opens
// the file reads it afresh and returns a new list (caller owns it); null when there is no list. A list
// that a second read would not give again (a pipe, a FIFO, a device) is read once, and later calls make
// their lists from the text kept. With problem given, the reason a list cannot be read is kept there
// instead of written, for the caller to say when its turn comes.
char** getRulesOnList(int& count, std::string* problem = nullptr);

// True when the built-in rule with this item id is to walk the tree: when there is no list, or when
// an entry equals the id exactly. The list is loaded by the first call and kept for the process.
bool isItemActive(const std::string& itemName);

// The same for a rule object that answers its item id through itemName().
template <class Rule> bool isRuleActive(const Rule& rule) { return isItemActive(rule.itemName()); }
