// Contract tags found by identity of the exception's interned class name with the five contract classes.
#include "Dbc.h"

#include <cstring>

#include "JBException.h"
#include "u_Error.h"
#include "u_Misc.h"
#include "u_String.h"

const int Dbc::NO_DBC = 0;
const int Dbc::PRE = 1;
const int Dbc::POST = 2;
const int Dbc::INVARIANT = 3;
const int Dbc::CONCURRENCY = 4;
const int Dbc::ASSERT = 5;
const char* const Dbc::DBC_ORIG = "$dbc$orig";
const int Dbc::DBC_ORIG_LEN = static_cast<int>(std::strlen("$dbc$orig"));

namespace {

struct TagRow {
    const char* exceptionClass;
    const char* text;
};

const TagRow kTags[] = {
    {nullptr, "@{no_dbc}"},
    {"fennimart.PreException", "@pre"},
    {"fennimart.PostException", "@post"},
    {"fennimart.InvariantException", "@invariant"},
    {"fennimart.ConcurrencyException", "@concurrency"},
    {"fennimart.AssertException", "@assert"},
};

// The interned class names, made once on first use (the string table belongs to libqlautil).
const char* const* internedClasses()
{
    static const char* names[6] = {nullptr};
    static bool made = false;
    if (!made) {
        for (int tag = 1; tag <= 5; ++tag)
            names[tag] = u_String::unique(kTags[tag].exceptionClass);
        made = true;
    }
    return names;
}

}  // namespace

int Dbc::getTag(const JBException* e)
{
    if (e == nullptr || e->className == nullptr)
        return NO_DBC;
    const char* const* names = internedClasses();
    const char* name = u_String::unique(e->className);
    for (int tag = 1; tag <= 5; ++tag)
        if (names[tag] == name)
            return tag;
    return NO_DBC;
}

const char* Dbc::tagString(int tag)
{
    if (tag >= 1 && tag <= 5)
        return kTags[tag].text;
    U_NYI("Dbc::tagString");
    return kTags[0].text;
}

bool Dbc::isPreViolation(const JBException* e) { return getTag(e) == PRE; }

bool Dbc::isPreViolationOfTestedMethod(const JBException* e)
{
    if (getTag(e) != PRE)
        return false;
    const JBStackTrace* trace = e->stackTrace;
    const int n = trace ? trace->getLength() : 0;
    if (n < 2)
        return false;
    // A frame read from a file may have no method name: it ends with nothing.
    auto endsWith = [&](int i, const char* suffix) {
        const JBSrcInfo* frame = trace->getSrcInfo(i);
        return frame != nullptr && frame->method != nullptr && _u_endsWith(frame->method, suffix);
    };
    int k = 2;
    if (endsWith(n - 1, "<init>"))
        while (k < n && endsWith(n - k, "<init>"))
            ++k;
    return endsWith(n - k, "$dbc$pre");
}
