// A test case as a sequence of calls: statement texts, stub invocations and user events (JBCallingSequence),
// and the stub-call records the test VM program stores. None of these classes deletes its members.
#pragma once

#include <cstdint>
#include <cstdio>

#include "LibTUtil.h"
#include "u_Array.h"

class JBStackTrace;

class JBCallingSequence : public u_Object {
    U_OBJECT_CLASS(JBCallingSequence, JB_CODE_CALLING_SEQUENCE)
public:
    JBCallingSequence() = default;
    ~JBCallingSequence() override;  // the element array only
    int objectVersion() const override { return 1; }
    void addElement(u_Object* element);
    // Each element's line: a stub's text, or four blanks and the element's shows(); interned.
    const char* getKey() const;
    void show(FILE* f) override;
    using u_Object::show;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in, int version) override;
    using u_Object::readExternal;

    u_Array* elements = nullptr;
};

class JBStubInvocation : public u_Object {
    U_OBJECT_CLASS(JBStubInvocation, JB_CODE_STUB_INVOCATION)
public:
    JBStubInvocation() = default;
    int objectVersion() const override { return 1; }
    void writeReport(FILE* f) const;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in, int version) override;
    using u_Object::readExternal;

    const char* text = nullptr;
    JBStackTrace* stackTrace = nullptr;
    bool user = false;
};

class JBStubCallArgs : public u_Object {
    U_OBJECT_CLASS(JBStubCallArgs, JB_CODE_STUB_CALL_ARGS)
public:
    JBStubCallArgs(const char* firstText, const char* secondText, JBStackTrace* stackTrace);
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

    const char* secondText = nullptr;
    const char* firstText = nullptr;
    JBStackTrace* stackTrace = nullptr;
};

class JBStubCallReturn : public u_Object {
    U_OBJECT_CLASS(JBStubCallReturn, JB_CODE_STUB_CALL_RETURN)
public:
    JBStubCallReturn() = default;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

    int32_t value = 0;
};

class JBUserEvent : public u_Object {
    U_OBJECT_CLASS(JBUserEvent, JB_CODE_USER_EVENT)
public:
    explicit JBUserEvent(const char* name);
    void show(FILE* f) override;
    using u_Object::show;
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

    const char* _name = nullptr;
};
