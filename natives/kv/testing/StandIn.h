// What tests see of the stand-in symbolic machine beyond its interface: resetting it, steering its
// current frame and thread, naming its classes, and its table of JNI functions over machine objects.
// Test-only.
#pragma once

#include "Recorder.h"
#include "qlavm/Machine.h"

#include "u_Error.h"

#include <jni.h>

#include <vector>

namespace standin {

// Collects the machine's heap, clears the log and the scripts, and restores the flags (flag_symb on, every
// other off), the names, the current frame (method Test.test of class loader "app") and the current
// thread (none).
void reset();
// The machine's heap. The machine owns every object it makes (an Object of any class but Class, whose
// objects live for the process) and every expression handed to it: stored in a slot, made by one of its
// services or given to a restriction, with the expressions beneath it. collect() releases them all, as the
// machine's collector does when a run ends. Expressions handed to the machine must come from new.
void adopt(Expr* e);
void collect();
void resetMachine();
void setCurrentFrame(Frame* frame);
void setCurrentThread(Thread* thread);
// The machine's class of that name, made on first use.
Class* machineClass(const char* name);
// The class only when it was made before; FindClass of the env table answers this.
Class* knownClass(const char* name);

// The machine's table of JNI functions, in JNI order, over machine objects: a jobject is an Object*,
// a jclass a Class*, a jfieldID a Field*. Operations the natives do not use stay null.
JNIEnv* env();

// A Java byte array of the machine.
class ByteArray : public Object {
public:
    std::vector<jbyte> bytes;
    explicit ByteArray(int n);
};

}  // namespace standin
