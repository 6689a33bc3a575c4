// Shared objects and their Java peers.
#include "SharedObject.h"

#include <jni.h>

#include <mutex>

#include "JU.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_String.h"

U_OBJECT_IMPL_NOCOPY(SharedObject, u_Object)
U_OBJECT_IMPL_NOCOPY(MsgTestMethod, SharedObject)
U_OBJECT_IMPL_NOCOPY(MsgRunResults, SharedObject)

Verbose SharedObject::_verbose;

void SharedObject::clinit() { _verbose.init("SharedObject", false); }

const char* SharedObject::javaClassname()
{
    if (_javaClassname == nullptr)
        _javaClassname = u_String::printf("COM/velmoria/util/%s", name());
    return _javaClassname;
}

namespace {

// Makes the first peer of an object once when two threads ask for it at the same time (each would
// otherwise make one and lose a global reference). Recursive: a peer's constructor may ask again.
std::recursive_mutex& peerMutex()
{
    static auto* mutex = new std::recursive_mutex();
    return *mutex;
}

}  // namespace

void* SharedObject::getHandle(void* env)
{
    std::lock_guard<std::recursive_mutex> lock(peerMutex());
    if (_peer == nullptr) {
        JNIEnv* jni = static_cast<JNIEnv*>(env);
        jobject local = JU::makeJavaObject(jni, this);
        _peer = local ? jni->NewGlobalRef(local) : nullptr;
    }
    return _peer;
}

void* SharedObject::toJava(void* env) { return getHandle(env); }

void MsgTestMethod::writeExternal(u_ObjectOutput* out) { out->writeCharp(_name); }

void MsgTestMethod::readExternal(u_ObjectInput* in) { _name = in->readCharp(); }

void MsgRunResults::writeExternal(u_ObjectOutput* out) { out->writeBool(_didSomethingNew); }

void MsgRunResults::readExternal(u_ObjectInput* in) { _didSomethingNew = in->readBool(); }
