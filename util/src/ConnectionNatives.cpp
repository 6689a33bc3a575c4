// Natives of COM.velmoria.util.Connection: Java holds a loopback connection, and the objects it sends, as
// registry handles; a received object comes back as its Java form. The reader and writer handed out belong
// to the connection: their handles cannot delete them. A call holds its connection without serialising on
// it (the connection locks for itself), so that a close or a delete reaches a receive that waits for its
// peer: deleting a connection's handle closes it first, which wakes that receive.
#include "NativeCall.h"
#include "u_Connection.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"

namespace {

u_Held<u_Connection> connection(jint handle)
{
    u_Held<u_Connection> found = u_Handles::use<u_Connection>(handle, u_Handles::SHARED);
    if (!found)
        _u_error("%s", "u_Connection: null handle");
    return found;
}

void closeOnDelete(u_Object* object) { static_cast<u_Connection*>(object)->closeConnection(); }

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Connection_Connection0(JNIEnv* env, jclass)
{
    U_NATIVE(jint, return u_Handles::put(new u_Connection(), closeOnDelete););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Connection_connectTo0(JNIEnv* env, jclass, jint port)
{
    U_NATIVE(jint, return u_Handles::put(u_Connection::connectTo(port), closeOnDelete););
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
    U_NATIVE_VOID(auto target = connection(handle); auto sent = u_Handles::use<u_Object>(object);
                  target->sendObject(sent.get(), true););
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
    U_NATIVE(jint, auto owner = connection(handle); return u_Handles::putOwned(owner->getInput(), owner.get()););
}

JNIEXPORT jint JNICALL Java_COM_velmoria_util_Connection_getUObjectOutput0(JNIEnv* env, jclass, jint handle)
{
    U_NATIVE(jint, auto owner = connection(handle); return u_Handles::putOwned(owner->getOutput(), owner.get()););
}

}  // extern "C"
