// Verbose: a named developer trace channel, switched on by VERBOSE, by its own "v<name>" variable or by
// Verbose::addActive, and written with the line header "V-<name>:".
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cwchar>

#include "u_Object.h"

class u_String;

class Verbose : public u_Object {
    U_OBJECT_CLASS(Verbose, U_CODE_VERBOSE)
public:
    // Constant-initialised: a static channel is usable before, and unharmed by, dynamic initialisation;
    // its name and switches are set by init at start-up.
    constexpr Verbose() = default;
    // A new channel registered with init(name, false).
    explicit Verbose(const char* name);

    static void clinit();
    void init(const char* name, bool showInRelease);
    static Verbose* get(const char* name);
    static void addActive(const char* name);

    bool active() const;
    void set(bool on);
    bool showInRelease() const { return (_flags & SHOWN_IN_RELEASE) != 0; }
    const char* getName() const;
    int level() const { return _level; }
    void setLevel(int level) { _level = level; }

    void out(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void outV(const char* format, va_list args);
    void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void head();
    void w_out(const wchar_t* format, ...);
    void w_outV(const wchar_t* format, va_list args);
    const char* shows() override;

    static u_Array* _verboses;
    static u_Array* _actives;

private:
    enum : std::uint8_t { ACTIVE = 1, SHOWN_IN_RELEASE = 2 };
    u_String* _name = nullptr;
    int _level = 0;
    std::uint8_t _flags = 0;
};
