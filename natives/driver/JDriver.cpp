// Natives of COM.velmoria.kovra.drivers.Driver. The native Driver lives in the Java int field
// _nativeDriver as a handle of the native-object registry. A failure inside a native is reported and ends
// the process with status 1, as an unhandled driver error always has; no C++ exception reaches the JVM.
#include <jni.h>

#include <cstdio>
#include <cstdlib>

#include "Driver.h"
#include "JU.h"
#include "u_Error.h"
#include "u_Handles.h"

namespace {

jfieldID nativeDriverField = nullptr;

template <class Body> void guarded(Body&& body)
{
    try {
        body();
    } catch (const u_Error& error) {
        u_Error::error(error.getMessage());
        Driver::endProcess(1);
    } catch (const std::exception& error) {
        u_Error::error(error.what());
        Driver::endProcess(1);
    }
}

// The driver of a Driver object, held for the rest of the native call. Calls are not serialised on it: a
// stop must reach a driver whose testing loop runs on another thread.
u_Held<Driver> driverOf(JNIEnv* env, jobject self)
{
    if (nativeDriverField == nullptr)
        _u_error("%s", "Driver.nativeClinit has not run");
    return u_Handles::useNative<Driver>(env->GetIntField(self, nativeDriverField), u_Handles::SHARED);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_nativeClinit(JNIEnv* env, jclass)
{
    guarded([&] {
        jclass cls = env->FindClass("COM/velmoria/kovra/drivers/Driver");
        if (cls == nullptr) {
            u_Error::mess("ASSERT", "cls != null", "JDriver.cpp", 51, 1, 0, 0);
            return;
        }
        jfieldID field = env->GetFieldID(cls, "_nativeDriver", "I");
        if (field == nullptr) {
            u_Error::mess("ASSERT", "_nativeDriver != null", "JDriver.cpp", 58, 1, 0, 0);
            return;
        }
        nativeDriverField = field;
    });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_nativeCtor(JNIEnv* env, jobject self)
{
    guarded([&] {
        if (nativeDriverField == nullptr)
            _u_error("%s", "Driver.nativeClinit has not run");
        env->SetIntField(self, nativeDriverField, u_Handles::putNative(new Driver()));
    });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_addFlag(JNIEnv* env, jobject self, jstring flag)
{
    guarded([&] {
        const char* text = JU::getCString(env, flag);
        if (text != nullptr)
            driverOf(env, self)->addFlag(text);
    });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_setClassName(JNIEnv* env, jobject self, jstring name)
{
    guarded([&] { driverOf(env, self)->setClassName(JU::getCString(env, name)); });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_setNumberOfIterations(JNIEnv* env, jobject self, jint n)
{
    guarded([&] { driverOf(env, self)->setNumberOfIterations(n); });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_prepare(JNIEnv* env, jobject self)
{
    guarded([&] { driverOf(env, self)->prepare(); });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_startTesting(JNIEnv* env, jobject self)
{
    guarded([&] { driverOf(env, self)->startTesting(); });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_stopTesting(JNIEnv* env, jobject self)
{
    guarded([&] { driverOf(env, self)->stopTesting(); });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_exit(JNIEnv* env, jobject self, jint status)
{
    guarded([&] { driverOf(env, self)->exit(status); });
}

}  // extern "C"
