// The instrumentation exchange: class out, reply in, with every length from the server checked.
#include "ServerLink.h"

#include <memory>

#include "Verbose.h"
#include "u_Heap.h"
#include "u_ObjectInput.h"
#include "u_ObjectOutput.h"
#include "u_String.h"

// Makes one exchange at a time: a request goes out, then a reply code decides whether a message,
// new bytes or nothing more is read. instrument wraps exchange and turns a failed link into -1
// with a reason. The first failure stays in _failure, which makes healthy false and stops later
// requests before they reach the streams. Nothing here locks, so the caller has to keep exchanges
// from overlapping, and readRuntimePort has to come before the first request.
bool ServerLink::healthy() const { return _failure == nullptr && !_out->error() && !_in->error(); }

bool ServerLink::fail(const char* text)
{
    // The first reason is kept: a later failure is traced and reported with that earlier text.
    if (_failure == nullptr)
        _failure = u_String::unique(text);
    _trace->out("instrument_class: %s\n", _failure);
    return false;
}

bool ServerLink::readRuntimePort(int32_t* port)
{
    *port = _in->readInt();
    return !_in->error() || fail("no runtime port from the Instrumentation Server");
}

char* ServerLink::instrument(const char* bytes, int32_t length, const char* name, int32_t* newLength,
                             const char** error)
{
    *error = nullptr;
    char* result = exchange(bytes, length, name, newLength, error);
    if (_failure != nullptr) {
        // A link that failed, now or before, reports why instead of pretending the class is unchanged.
        *newLength = -1;
        *error = _failure;
    }
    return result;
}

char* ServerLink::exchange(const char* bytes, int32_t length, const char* name, int32_t* newLength, const char** error)
{
    *newLength = 0;
    // A negative length must not go out, because -1 in the same place is the shutdown request.
    if (!healthy() || length < 0 || (length > 0 && bytes == nullptr))
        return nullptr;
    // Once failed, the writer's operations do nothing; the failure is looked at after the whole request.
    _out->writeInt(length);
    if (length > 0)
        _out->writeBytes(bytes, length);
    _out->writeCharp(name);
    if (_out->error()) {
        fail("the Instrumentation Server is gone");
        return nullptr;
    }
    int32_t reply = _in->readInt();
    if (_in->error()) {
        fail("the Instrumentation Server closed the connection");
        return nullptr;
    }
    *newLength = reply;
    if (reply == -1) {
        std::unique_ptr<char[]> message(_in->readCharp0());
        if (_in->error()) {
            fail("the Instrumentation Server closed the connection");
            return nullptr;
        }
        *error = u_String::unique(message ? message.get() : "");
        _trace->out("instrument_class: em = %s\n", *error);
        return nullptr;
    }
    // For 0 or a code below -1 nothing more is read; newLength keeps the code and the link stays
    // usable.
    if (reply <= 0)
        return nullptr;
    // Tested before the allocation, so the server's number cannot size it freely: 16777216 still
    // passes, 16777217 fails the link. The bytes announced stay unread, so the stream could not
    // serve another request.
    if (reply > kMaxReplyBytes) {
        fail(u_String::printf("reply of %d bytes refused", reply));
        return nullptr;
    }
    _trace->out("instrument_class: in_len = %d, out_len = %d: instrumented\n", length, reply);
    char* result = static_cast<char*>(malloc_clean(static_cast<size_t>(reply)));
    if (result == nullptr) {
        fail("no memory for the instrumented class");
        return nullptr;
    }
    if (_in->readBytes(reply, result) != reply) {
        _trace->out("instrument_class: server closed socket\n");
        fail("the Instrumentation Server closed the connection");
        plain_free(result);  // a partial class is never handed on
        return nullptr;
    }
    return result;
}

bool ServerLink::shutDown(int32_t* reply)
{
    *reply = 0;
    if (!healthy())
        return false;
    // Stands where a class request has its length; no bytes or name follow.
    _out->writeInt(-1);
    if (_out->error())
        return fail("the Instrumentation Server is gone");
    _trace->out("jvm_shut_down: waiting for OnTheFlyServer to finish\n");
    *reply = _in->readInt();
    return !_in->error() || fail("the Instrumentation Server closed the connection");
}
