// The identity of every built-in rule as data, one row per rule class: the item that names the rule in
// suppressions, the rules-on list and reports, its severity code, and its description in English and in
// Japanese. A rule takes its row when it is built (RuleVisitor::takeRow); the registry test walks the rows.
#pragma once

#include <cstddef>
#include <span>

// One row per rule class, in the order of the table, which is the order in which the run applies them.
enum class RuleId {
    Rule03,
    Rule05,
    Rule06,
    Rule07,
    Rule11,
    Rule13,
    Rule16,
    Rule18,
    Rule19,
    Rule20,
    Rule21,
    Rule22,
    Rule23,
    Rule24,
    Rule25,
    Rule26,
    Rule31,
    Rule34,
    Rule41,
    Rule53,
    Rule54,
    Rule60,
    Rule63,
    Rule65,
    Rule68,
    Rule69,
    Rule70,
    Rule72,
    Rule73,
    Rule75,
    Rule76,
    Rule78,
    Rule81,
    Rule85,
    Rule86,
    Rule96,
    Rule97,
};

inline constexpr size_t RuleCount = static_cast<size_t>(RuleId::Rule97) + 1;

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
