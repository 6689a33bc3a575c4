// ServerLink: the agent's side of the exchange with the instrumentation server over an object stream
// pair (little-endian ints, raw bytes after their length, counted texts). Every length the server sends
// is checked against a cap and against what arrives: a short or hostile reply fails the link, which then
// answers every later request with "unchanged" without touching the stream.
#pragma once

#include <cstdint>

class u_ObjectInput;
class u_ObjectOutput;
class Verbose;

class ServerLink {
public:
    // The streams belong to the caller and outlive the link.
    ServerLink(u_ObjectOutput* out, u_ObjectInput* in, Verbose* trace) : _out(out), _in(in), _trace(trace) { }

    // The runtime port the server announces first; false when it does not arrive.
    bool readRuntimePort(int32_t* port);

    // Sends one class and reads the reply. Stores the reply code through newLength: above 0 the result is
    // the new bytes (malloc_clean, the caller frees them with plain_free); -1 with the server's message
    // through error and a null result, also when the link has failed (then error says why); anything
    // else: null, the class unchanged.
    char* instrument(const char* bytes, int32_t length, const char* name, int32_t* newLength, const char** error);

    // Sends the shutdown request and reads the reply; false when the exchange could not be made.
    bool shutDown(int32_t* reply);

    bool healthy() const;

    // Replies above this many bytes are refused (the object stream's own bound on a connection).
    static constexpr int32_t kMaxReplyBytes = 1 << 24;

private:
    char* exchange(const char* bytes, int32_t length, const char* name, int32_t* newLength, const char** error);
    bool fail(const char* text);

    u_ObjectOutput* _out;
    u_ObjectInput* _in;
    Verbose* _trace;
    const char* _failure = nullptr;
};
