// Natives of COM.velmoria.kovra.drivers.Driver. The native Driver lives in the Java int field
// _nativeDriver as a handle of the native-object registry. A failure inside a native is reported and ends
// the process with status 1, as an unhandled driver error always has; no C++ exception reaches the JVM.
// A Java object without a native Driver (nativeClinit or nativeCtor never called, a stale handle) is the
// caller's mistake, not a driver failure: it raises IllegalStateException and touches nothing.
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

void notReady(JNIEnv* env, const char* message) { JU::throwJava(env, "java/lang/IllegalStateException", message); }

// The driver of a Driver object, held for the rest of the native call; empty, with IllegalStateException
// raised, when the object has none. Calls are not serialised on it: a stop must reach a driver whose testing
// loop runs on another thread (the driver guards its flags and settings itself).
u_Held<Driver> driverOf(JNIEnv* env, jobject self)
{
    if (nativeDriverField == nullptr) {
        notReady(env, "Driver.nativeClinit has not run");
        return {};
    }
    try {
        if (u_Held<Driver> driver =
                u_Handles::useNative<Driver>(env->GetIntField(self, nativeDriverField), u_Handles::SHARED))
            return driver;
    } catch (const u_Error&) {
        // an unknown or released handle: no driver either
    }
    notReady(env, "no native Driver: Driver.nativeCtor has not run");
    return {};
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
    if (nativeDriverField == nullptr) {
        notReady(env, "Driver.nativeClinit has not run");
        return;
    }
    guarded([&] { env->SetIntField(self, nativeDriverField, u_Handles::putNative(new Driver())); });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_addFlag(JNIEnv* env, jobject self, jstring flag)
{
    if (u_Held<Driver> driver = driverOf(env, self)) {
        guarded([&] {
            JavaText text(env, flag);
            if (text != nullptr)
                driver->addFlag(text);
        });
    }
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_setClassName(JNIEnv* env, jobject self, jstring name)
{
    if (u_Held<Driver> driver = driverOf(env, self))
        guarded([&] { driver->setClassName(JU::getCString(env, name)); });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_setNumberOfIterations(JNIEnv* env, jobject self, jint n)
{
    if (u_Held<Driver> driver = driverOf(env, self))
        guarded([&] { driver->setNumberOfIterations(n); });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_prepare(JNIEnv* env, jobject self)
{
    if (u_Held<Driver> driver = driverOf(env, self))
        guarded([&] { driver->prepare(); });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_startTesting(JNIEnv* env, jobject self)
{
    if (u_Held<Driver> driver = driverOf(env, self))
        guarded([&] { driver->startTesting(); });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_stopTesting(JNIEnv* env, jobject self)
{
    if (u_Held<Driver> driver = driverOf(env, self))
        guarded([&] { driver->stopTesting(); });
}

JNIEXPORT void JNICALL Java_COM_velmoria_kovra_drivers_Driver_exit(JNIEnv* env, jobject self, jint status)
{
    if (u_Held<Driver> driver = driverOf(env, self))
        guarded([&] { driver->exit(status); });
}

}  // extern "C"
