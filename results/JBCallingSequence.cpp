// Calling sequences with their key text and shown form, stub invocations with their report line, and the
// stored stub-call and user-event records.
#include "JBCallingSequence.h"

#include <cstring>
#include <string>

#include "JBException.h"
#include "JBStream.h"
#include "u_Misc.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_Output.h"
#include "u_String.h"

// Keeps a test case as an ordered list of elements and turns it into two texts: an interned key
// and an indented listing. Both walk the same array and treat stub invocations apart, the key
// taking their full text and the listing their shortened report line. A sequence doesn't own its
// elements, so they must outlive any call for a key or listing. The other records mainly carry
// their fields through object streams, where reads must follow the order of the writes.
U_OBJECT_IMPL_NOCOPY(JBCallingSequence, u_Object)
U_OBJECT_IMPL_NOCOPY(JBStubInvocation, u_Object)
U_OBJECT_IMPL_NOCOPY(JBStubCallArgs, u_Object)
U_OBJECT_IMPL_NOCOPY(JBStubCallReturn, u_Object)
U_OBJECT_IMPL_NOCOPY(JBUserEvent, u_Object)

namespace {
// Null stays null, so a missing text can still be told from a present one after interning.
const char* interned(const char* text) { return text ? u_String::unique(text) : nullptr; }
}  // namespace

JBCallingSequence::~JBCallingSequence() { delete elements; }

void JBCallingSequence::addElement(u_Object* element)
{
    if (!elements)
        elements = new u_Array();
    elements->add(element);
}

const char* JBCallingSequence::getKey() const
{
    std::string key;
    for (int i = 0; elements && i < elements->size(); ++i) {
        u_Object* element = elements->at(i);
        if (element && element->instanceof (JB_CODE_STUB_INVOCATION)) {
            key += _u_strnull(static_cast<JBStubInvocation*>(element)->text);
        } else {
            key += "    ";
            key += u_Object::shows(element);
        }
        // A stub with text "s" followed by an element shown as "x" gives the line "s", then the
        // line "x" after four blanks.
        key += "\n";
    }
    return u_String::unique(key.c_str());
}

void JBCallingSequence::show(FILE* f)
{
    for (int i = 0; elements && i < elements->size(); ++i) {
        u_Object* element = elements->at(i);
        _u_fprintf(f, "    ");
        if (element && element->instanceof (JB_CODE_STUB_INVOCATION)) {
            // writeReport ends its own lines, so only the other branch adds a newline.
            static_cast<JBStubInvocation*>(element)->writeReport(f);
        } else {
            // Only user events show in a form of their own; every other element is shown by its text. An
            // element may be a sequence, even this one (a damaged file can hold such a graph), and showing
            // it in full would never end.
            if (element && element->instanceof (JB_CODE_USER_EVENT))
                element->show(f);
            else
                _u_fprintf(f, "%s", u_Object::shows(element));
            _u_fprintf(f, "\n");
        }
    }
}

void JBCallingSequence::writeExternal(u_ObjectOutput* out)
{
    out->writeObject(elements);
    out->writeCharp(getKey());
}

void JBCallingSequence::readExternal(u_ObjectInput* in, int version)
{
    elements = jbReadOwned<u_Array>(in);
    // The stored key is read just to move the stream past it, since getKey builds it from the
    // elements. Version 0 has no key.
    if (version >= 1)
        in->readCharp();
}

void JBStubInvocation::writeReport(FILE* f) const
{
    std::string t = _u_strnull(text);
    static const std::string kVoid = ": returns void";
    if (t.size() > kVoid.size() && t.compare(t.size() - kVoid.size(), kVoid.size(), kVoid) == 0)
        t.resize(t.size() - kVoid.size());
    const size_t init = t.find(".<init>");
    // Seven is the length of ".<init>". "a.Foo.<init>(3): returns void" first loses its ending,
    // then init is 5 and the result is "new a.Foo(3)".
    if (t.size() > 7 && init != std::string::npos)
        t = "new " + t.substr(0, init) + t.substr(init + 7);
    _u_fprintf(f, "    %s-Stub: %s\n", user ? "User" : "Auto", t.c_str());
    if (stackTrace)
        stackTrace->show(f, 15);
}

void JBStubInvocation::writeExternal(u_ObjectOutput* out)
{
    out->writeCharp(text);
    out->writeObject(stackTrace);
    out->writeBool(user);
}

void JBStubInvocation::readExternal(u_ObjectInput* in, int version)
{
    text = in->readCharp();
    stackTrace = jbReadReference<JBStackTrace>(in);
    // Version 0 stored no flag, so its stubs are reported as "Auto".
    user = version >= 1 ? in->readBool() : false;
}

JBStubCallArgs::JBStubCallArgs(const char* firstText, const char* secondText, JBStackTrace* stackTrace)
    : secondText(interned(secondText)), firstText(interned(firstText)), stackTrace(stackTrace)
{ }

void JBStubCallArgs::writeExternal(u_ObjectOutput* out)
{
    out->writeCharp(firstText);
    out->writeCharp(secondText);
    out->writeObject(stackTrace);
}

void JBStubCallArgs::readExternal(u_ObjectInput* in)
{
    firstText = in->readCharp();
    secondText = in->readCharp();
    stackTrace = jbReadReference<JBStackTrace>(in);
}

void JBStubCallReturn::writeExternal(u_ObjectOutput* out) { out->writeInt(value); }

void JBStubCallReturn::readExternal(u_ObjectInput* in) { value = in->readInt(); }

JBUserEvent::JBUserEvent(const char* name) : _name(interned(name)) { }

// Leaves the line open because JBCallingSequence::show adds the newline. Its four blanks and the
// four here put the event after eight.
void JBUserEvent::show(FILE* f) { _u_fprintf(f, "    Event: %s", _u_strnull(_name)); }

void JBUserEvent::writeExternal(u_ObjectOutput* out) { out->writeCharp(_name); }

void JBUserEvent::readExternal(u_ObjectInput* in) { _name = in->readCharp(); }
