// The end-of-run summary message.
#include "JavaMetricMessage.h"

namespace {

// Stores thirteen counters in an array and answers each one in decimal under the key at the same
// index of this table. The table, the constructor's initialiser list and the parameters share one
// order, so a new counter has to take the same place in each, with counterCount raised to match.
// Lookup and enumeration both walk this table, so they agree on which keys exist.
const char* const counterKeys[JavaMetricMessage::counterCount] = {
    "numClasses",        "numFinalClasses",       "numInterfaces", "numMethods", "numFinalMethods",
    "numStaticMethods",  "numStaticFinalMethods", "numFields",     "numFinals",  "numStaticVar",
    "numStaticFinalVar", "numLinesParsed",        "numFiles",
};

}  // namespace

// The casts are explicit because braces reject a narrowing conversion from long. A count is kept
// exactly only between -2147483648 and 2147483647.
JavaMetricMessage::JavaMetricMessage(long numClasses, long numFinalClasses, long numInterfaces, long numMethods,
                                     long numFinalMethods, long numStaticMethods, long numStaticFinalMethods,
                                     long numFields, long numFinals, long numStaticVar, long numStaticFinalVar,
                                     long numLinesParsed, long numFiles)
    : counters_{static_cast<int32_t>(numClasses),
                static_cast<int32_t>(numFinalClasses),
                static_cast<int32_t>(numInterfaces),
                static_cast<int32_t>(numMethods),
                static_cast<int32_t>(numFinalMethods),
                static_cast<int32_t>(numStaticMethods),
                static_cast<int32_t>(numStaticFinalMethods),
                static_cast<int32_t>(numFields),
                static_cast<int32_t>(numFinals),
                static_cast<int32_t>(numStaticVar),
                static_cast<int32_t>(numStaticFinalVar),
                static_cast<int32_t>(numLinesParsed),
                static_cast<int32_t>(numFiles)}
{ }

// The returned handle adopts the new body's first reference, so the body lives as long as some
// copy of the handle.
Message JavaMetricMessage::warning(long numClasses, long numFinalClasses, long numInterfaces, long numMethods,
                                   long numFinalMethods, long numStaticMethods, long numStaticFinalMethods,
                                   long numFields, long numFinals, long numStaticVar, long numStaticFinalVar,
                                   long numLinesParsed, long numFiles)
{
    return Message(new JavaMetricMessage(numClasses, numFinalClasses, numInterfaces, numMethods, numFinalMethods,
                                         numStaticMethods, numStaticFinalMethods, numFields, numFinals, numStaticVar,
                                         numStaticFinalVar, numLinesParsed, numFiles));
}

// Compares whole keys by content: "numMethods" matches at index 3 and gives counters_[3] as text.
// Without a match value is not written, as the base class requires.
bool JavaMetricMessage::lookup(std::string key, std::string& value) const
{
    for (int i = 0; i < counterCount; ++i) {
        if (key == counterKeys[i]) {
            value = std::to_string(counters_[i]);
            return true;
        }
    }
    return false;
}

// Appends in table order, so "numClasses" comes first and "numFiles" last.
void JavaMetricMessage::enumerate(std::vector<std::string>& keys) const
{
    for (const char* key : counterKeys)
        keys.push_back(key);
}

std::string JavaMetricMessage::name() const { return "JavaMetricMessage"; }
