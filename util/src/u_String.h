// u_String: an interned, never-released text of the process-wide string table, with the text operations
// that return interned results; u_StringBuffer: a growable text.
#pragma once

#include <cstdarg>
#include <string>

#include "u_Object.h"

struct t_table;
class u_Mutex;

class u_String : public u_Object {
    U_OBJECT_CLASS(u_String, U_CODE_STRING)
public:
    // Stores the pointer it receives; only lookup makes the interned objects the system uses.
    explicit u_String(const char* text) : _text(text) { }
    // Interned strings live for the process: destroying one is a programming error (core-dump hook).
    ~u_String() override;

    static u_String* lookup(const char* text);
    static u_String* make(const char* text) { return lookup(text); }
    // The interned copy of text (null for null).
    static const char* unique(const char* text);

    const char* bytes() const { return _text; }
    const char* shows() override { return _text; }

    static const char* printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static const char* vprintf(const char* format, va_list args);
    // The text vprintf would intern, as a copy of the caller's own (for texts that must not stay forever).
    static std::string vformat(const char* format, va_list args);

    // A new unsynchronised array of interned u_Strings, one per line ("\n"-separated).
    u_Array* parseIntoLines();
    u_String* strip();
    u_String* append(const char* text);

    static const char* formatForDisplay(const char* text);
    static const char* truncate(const char* text, int n);
    static const char* substring(const char* text, int from, int to);

    static void clinit();
    static void clinit_mutex();

    void writeExternal(u_ObjectOutput* out) override;
    void readExternal(u_ObjectInput* in) override;

    static t_table* _table;
    static u_Mutex* _mutex;

private:
    const char* _text = nullptr;
};

class u_StringBuffer : public u_Object {
    U_OBJECT_CLASS(u_StringBuffer, U_CODE_STRING_BUFFER)
public:
    explicit u_StringBuffer(const char* text);
    u_StringBuffer(const u_StringBuffer& other);
    u_StringBuffer& operator=(const u_StringBuffer& other);
    ~u_StringBuffer() override;
    void append(const char* text);
    // The interned copy of the content; later appends do not change it.
    const char* bytes() const;

private:
    char* _text = nullptr;  // owned; exactly the content plus the terminator
};
