// A short text form of rule files for tests and the rulewrite tool, turned into rule-file bytes with the
// rule-file builder. Test-only. The form, by example:
//
//   rule version 3 type "java" pair "id" "R1" pair "Sev" "2"
//   node words "method" any output "Method $name" {
//       boolean "abstract" true
//       string "name" "^get" negate ignorecase
//       choice "modifiers" "public" "static"
//       number "lines" (GT $$ 30)
//       assert (GT count 0)
//       none { boolean "public" true }
//       node property "parent" words "class" { boolean "abstract" false }
//   }
//
// A node combines its conditions with all (the default), any, notall or none; "collect" gives it a
// collector: collect "label" trigger 1 output "text" { number "count" (GT $$ 3) }. Expressions are a
// number, a variable name ($$, count, a set label) or (Op left right) with Op one of And Or EQ NE LT LE
// GT GE Sum Difference Product Quotient Mod. '#' starts a comment that runs to the line's end.
#pragma once

#include <string>

#include "RuleFileWriter.h"

namespace rulefile {

// The rule file described by text; false with a message naming the line when the text is not understood.
bool parseRuleText(const std::string& text, Bytes& out, std::string& error);

}  // namespace rulefile
