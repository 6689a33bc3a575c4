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

// Clears the log and the scripts, and restores the flags (flag_symb on, every other off), the names,
// the current frame (method Test.test of class loader "app") and the current thread (none).
void reset();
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
