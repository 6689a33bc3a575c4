// SharedObject: a native object whose Java peer is made on demand; MsgTestMethod and MsgRunResults, the
// two messages the test tool's Java side receives as peers.
#pragma once

#include "Verbose.h"
#include "u_Object.h"

class SharedObject : public u_Object {
    U_OBJECT_CLASS(SharedObject, U_CODE_SHARED_OBJECT)
public:
    SharedObject() = default;
    // "COM/velmoria/util/<class name>", cached on first use.
    virtual const char* javaClassname();
    // The peer: made on the first call (a global reference kept for the object's life, never deleted),
    // the same reference afterwards; null while the peer cannot be made.
    void* getHandle(void* env);
    void* toJava(void* env) override;

    static void clinit();
    static Verbose _verbose;

private:
    void* _peer = nullptr;  // jobject global reference
    const char* _javaClassname = nullptr;
};

class MsgTestMethod : public SharedObject {
    U_OBJECT_CLASS(MsgTestMethod, U_CODE_MSG_TEST_METHOD)
public:
    explicit MsgTestMethod(const char* name) : _name(name) { }  // an interned name
    const char* getName() const { return _name; }
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

private:
    const char* _name = nullptr;
};

class MsgRunResults : public SharedObject {
    U_OBJECT_CLASS(MsgRunResults, U_CODE_MSG_RUN_RESULTS)
public:
    explicit MsgRunResults(bool didSomethingNew) : _didSomethingNew(didSomethingNew) { }
    bool didSomethingNew() const { return _didSomethingNew; }
    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

private:
    bool _didSomethingNew = false;
};
