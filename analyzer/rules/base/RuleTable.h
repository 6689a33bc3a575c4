// The identity of every built-in rule as data, one row per rule class: the item that names the rule in
// suppressions, the rules-on list and reports, its severity code, and its description in English and in
// Japanese. A rule takes its row when it is built (RuleVisitor::takeRow); the registry test walks the rows.
#pragma once

#include <cstddef>
#include <span>

// Every built-in rule by its class number, in the order in which the run applies them. This one list
// gives RuleId, the class name of each row (RuleNNVisitor) and the registry's entries (BuiltinRules.cpp).
// clang-format off
#define BM_BUILTIN_RULES(RULE)                                                                  \
    RULE(03) RULE(05) RULE(06) RULE(07) RULE(11) RULE(13) RULE(16) RULE(18) RULE(19) RULE(20) \
    RULE(21) RULE(22) RULE(23) RULE(24) RULE(25) RULE(26) RULE(31) RULE(34) RULE(41) RULE(53) \
    RULE(54) RULE(60) RULE(63) RULE(65) RULE(68) RULE(69) RULE(70) RULE(72) RULE(73) RULE(75) \
    RULE(76) RULE(78) RULE(81) RULE(85) RULE(86) RULE(96) RULE(97)
// clang-format on

// One id per rule class, in the order of the list.
enum class RuleId {
#define BM_RULE_ID(number) Rule##number,
    BM_BUILTIN_RULES(BM_RULE_ID)
#undef BM_RULE_ID
};

#define BM_RULE_ONE(number) +1
inline constexpr size_t RuleCount = 0 BM_BUILTIN_RULES(BM_RULE_ONE);
#undef BM_RULE_ONE

// The texts are static and live as long as the program.
struct RuleRow {
    RuleId id;
    const char* className;  // the rule class, "Rule03Visitor"
    const char* item;       // "3": the class number up to 26, another number after it
    const char* severity;   // "I", "PV", "V", "PSV" or "SV"
    const char* english;    // the description
    const char* japanese;   // the description as Shift-JIS bytes, for the Japanese locale
};

const RuleRow& ruleRow(RuleId id);
// Every row, in the order of RuleId.
std::span<const RuleRow> ruleTable();
