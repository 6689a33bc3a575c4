// The test host: binds the natives of libqlakvnative with dlsym by their exported names and calls them
// the way the symbolic machine does, with its operand stack or with its table of JNI functions.
// Test-only.
#pragma once

#include "StandIn.h"

#include <string>

class KvHost {
public:
    // The library, loaded once for the process.
    static KvHost& instance();

    // The exported symbol, null when absent.
    void* symbol(const std::string& name) const;

    // An operand-stack native, named without the "Java_" prefix and with JNI escapes
    // ("COM_velmoria_kovra_SE_op_1GT"); the class argument is the machine's class of the native.
    jint stack(const std::string& name, Slots* slots) const;

    // An exported entry point KV::name(Slots*).
    int entry(const std::string& name, Slots* slots) const;

    // A native of the JNI-like form: fn receives the stand-in's env table first.
    template <class Result, class... Args> Result jni(const std::string& name, Args... args) const
    {
        auto fn = reinterpret_cast<Result(JNICALL*)(JNIEnv*, Args...)>(require("Java_" + name));
        return fn(standin::env(), args...);
    }

private:
    KvHost();
    void* require(const std::string& name) const;
    void* _library;
};

// Operand values for tests: push a value with an optional expression, read a slot back.
void pushInt(Slots* slots, jint v, Expr* e = nullptr);
void pushRef(Slots* slots, Object* o, Expr* e = nullptr);
jclass classRef(Class* c);
jobject objectRef(Object* o);
