// The built-in rules of the analysis run, one entry each, in the order they walk a checked file.
#include "BuiltinRules.h"

const std::vector<BuiltinRuleEntry>& builtinRules() {
  // Rules join as they are built, each as one line in this place of the order:
  //   Rule03 Rule05 Rule06 Rule07 Rule11 Rule13 Rule16 Rule18..Rule26 (naming, makeNamingRule)
  //   Rule31 Rule34 Rule41 Rule53 Rule54 Rule60 Rule63 Rule65 Rule68 Rule69 Rule70 Rule72 Rule73
  //   Rule75 Rule76 Rule78 Rule81 Rule85 Rule86 Rule96 Rule97
  // for example {"Rule03Visitor", &makeRule<Rule03Visitor>}.
  static const std::vector<BuiltinRuleEntry> table = {};
  return table;
}
