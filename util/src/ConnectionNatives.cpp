// Natives of COM.velmoria.util.Connection: Java holds a loopback connection, and the objects it sends, as
// registry handles; a received object comes back as its Java form. The reader and writer handed out belong
// to the connection: their handles cannot delete them.
#include "NativeCall.h"
#include "u_Connection.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"

namespace {

u_Connection* connection(jint handle)
{
    u_Connection* found = u_Handles::getAs<u_Connection>(handle);
    if (found == nullptr)
        _u_error("%s", "u_Connection: null handle");
    return found;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Connection_Connection0(JNIEnv* env, jclass)
{
    U_NATIVE(jint, return u_Handles::put(new u_Connection()););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Connection_connectTo0(JNIEnv* env, jclass, jint port)
{
    U_NATIVE(jint, return u_Handles::put(u_Connection::connectTo(port)););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Connection_getPort0(JNIEnv* env, jclass, jint handle)
{
    U_NATIVE(jint, return connection(handle)->getPort(););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_Connection_waitForConnected0(JNIEnv* env, jclass, jint handle)
{
    U_NATIVE_VOID(connection(handle)->waitForConnected(0););
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_Connection_sendObject0(JNIEnv* env, jclass, jint handle, jint object)
{
    U_NATIVE_VOID(u_Connection* target = connection(handle); target->sendObject(u_Handles::get(object), true););
}

JNIEXPORT jobject JNICALL Java_COM_velmoria_util_Connection_recvObject0(JNIEnv* env, jclass, jint handle)
{
    U_NATIVE(jobject, u_Object* object = connection(handle)->recvObject(true);
             return object ? static_cast<jobject>(object->toJava(env)) : nullptr;);
}

JNIEXPORT void JNICALL Java_COM_velmoria_util_Connection_closeConnection0(JNIEnv* env, jclass, jint handle)
{
    U_NATIVE_VOID(connection(handle)->closeConnection(););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Connection_getUObjectInput0(JNIEnv* env, jclass, jint handle)
{
    U_NATIVE(jint, return u_Handles::putOwned(connection(handle)->getInput()););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Connection_getUObjectOutput0(JNIEnv* env, jclass, jint handle)
{
    U_NATIVE(jint, return u_Handles::putOwned(connection(handle)->getOutput()););
}

}  // extern "C"
