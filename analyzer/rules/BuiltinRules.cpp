// The built-in rules of the analysis run, one entry each, in the order they walk a checked file (the
// order of their class numbers).
#include "BuiltinRules.h"

#include "Node.h"
#include "Rule03Visitor.h"
#include "Rule05Visitor.h"
#include "Rule06Visitor.h"
#include "Rule07Visitor.h"
#include "Rule11Visitor.h"
#include "Rule13Visitor.h"
#include "Rule16Visitor.h"
#include "Rule18Visitor.h"
#include "Rule19Visitor.h"
#include "Rule20Visitor.h"
#include "Rule21Visitor.h"
#include "Rule22Visitor.h"
#include "Rule23Visitor.h"
#include "Rule24Visitor.h"
#include "Rule25Visitor.h"
#include "Rule26Visitor.h"
#include "Rule31Visitor.h"
#include "Rule34Visitor.h"
#include "Rule41Visitor.h"
#include "Rule53Visitor.h"
#include "Rule54Visitor.h"
#include "Rule60Visitor.h"
#include "Rule63Visitor.h"
#include "Rule65Visitor.h"
#include "Rule68Visitor.h"
#include "Rule69Visitor.h"
#include "Rule70Visitor.h"
#include "Rule72Visitor.h"
#include "Rule73Visitor.h"
#include "Rule75Visitor.h"
#include "Rule76Visitor.h"
#include "Rule78Visitor.h"
#include "Rule81Visitor.h"
#include "Rule85Visitor.h"
#include "Rule86Visitor.h"
#include "Rule96Visitor.h"
#include "Rule97Visitor.h"

const std::vector<BuiltinRuleEntry>& builtinRules()
{
    static const std::vector<BuiltinRuleEntry> table = {
        {"Rule03Visitor", &makeRule<Rule03Visitor>},       {"Rule05Visitor", &makeRule<Rule05Visitor>},
        {"Rule06Visitor", &makeRule<Rule06Visitor>},       {"Rule07Visitor", &makeRule<Rule07Visitor>},
        {"Rule11Visitor", &makeRule<Rule11Visitor>},       {"Rule13Visitor", &makeRule<Rule13Visitor>},
        {"Rule16Visitor", &makeRule<Rule16Visitor>},       {"Rule18Visitor", &makeNamingRule<Rule18Visitor>},
        {"Rule19Visitor", &makeNamingRule<Rule19Visitor>}, {"Rule20Visitor", &makeNamingRule<Rule20Visitor>},
        {"Rule21Visitor", &makeNamingRule<Rule21Visitor>}, {"Rule22Visitor", &makeNamingRule<Rule22Visitor>},
        {"Rule23Visitor", &makeNamingRule<Rule23Visitor>}, {"Rule24Visitor", &makeNamingRule<Rule24Visitor>},
        {"Rule25Visitor", &makeNamingRule<Rule25Visitor>}, {"Rule26Visitor", &makeNamingRule<Rule26Visitor>},
        {"Rule31Visitor", &makeRule<Rule31Visitor>},       {"Rule34Visitor", &makeRule<Rule34Visitor>},
        {"Rule41Visitor", &makeRule<Rule41Visitor>},       {"Rule53Visitor", &makeRule<Rule53Visitor>},
        {"Rule54Visitor", &makeRule<Rule54Visitor>},       {"Rule60Visitor", &makeRule<Rule60Visitor>},
        {"Rule63Visitor", &makeRule<Rule63Visitor>},       {"Rule65Visitor", &makeRule<Rule65Visitor>},
        {"Rule68Visitor", &makeRule<Rule68Visitor>},       {"Rule69Visitor", &makeRule<Rule69Visitor>},
        {"Rule70Visitor", &makeRule<Rule70Visitor>},       {"Rule72Visitor", &makeRule<Rule72Visitor>},
        {"Rule73Visitor", &makeRule<Rule73Visitor>},       {"Rule75Visitor", &makeRule<Rule75Visitor>},
        {"Rule76Visitor", &makeRule<Rule76Visitor>},       {"Rule78Visitor", &makeRule<Rule78Visitor>},
        {"Rule81Visitor", &makeRule<Rule81Visitor>},       {"Rule85Visitor", &makeRule<Rule85Visitor>},
        {"Rule86Visitor", &makeRule<Rule86Visitor>},       {"Rule96Visitor", &makeRule<Rule96Visitor>},
        {"Rule97Visitor", &makeRule<Rule97Visitor>},
    };
    return table;
}
