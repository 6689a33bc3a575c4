// Test-only native of conntest.Probe: installs an object factory for the message classes the test sends
// (the results store installs the real one).
#include <jni.h>

#include "SharedObject.h"
#include "u_Connection.h"

namespace {

u_Object* messageFactory(int code)
{
    switch (code) {
    case U_CODE_MSG_TEST_METHOD: return new MsgTestMethod(static_cast<u_NewInstance*>(nullptr));
    case U_CODE_CONNECTION_REQUEST: return new u_ConnectionRequest(static_cast<u_NewInstance*>(nullptr));
    default: return nullptr;
    }
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_conntest_Probe_installFactory(JNIEnv*, jclass)
{
    u_Object::set_make(messageFactory);
}
