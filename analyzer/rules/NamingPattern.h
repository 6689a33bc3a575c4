// The frame the nine naming rules share: the expression and modifier word each rule takes from its list
// of the naming patterns, and the pieces of their report texts.
#pragma once

#include <string>
#include <vector>

#include "RegExp.h"
#include "RegExpList.h"

// Entry 0 of the rule's list becomes the expression (compiled without an error callback, so a malformed
// one ends the run), entry 1 the modifier word when the rule keeps one; further entries are ignored.
inline void takeNamingPattern(const RegExpList& patterns, int index, RegExp& expression, std::string* modifierWord)
{
    const std::vector<std::string>& entry = patterns[index];
    if (!entry.empty())
        expression = RegExp(entry[0], nullptr);
    if (modifierWord != nullptr && entry.size() >= 2)
        *modifierWord = entry[1];
}

// The modifier word followed by one blank, or nothing when no word was given.
inline std::string namingWordAndBlank(const std::string& modifierWord)
{
    return modifierWord.empty() ? std::string() : modifierWord + " ";
}

// What follows the name in the English report of every naming rule but the static method one.
inline const char* const NamingTail = "' does not match user specified regular expression '";
