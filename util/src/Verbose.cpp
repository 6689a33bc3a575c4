// Trace channels: the registry, activation by VERBOSE, "v<name>" and addActive, the line header and the
// trace destination (VL_CVERBOSE_OUTPUT or standard output).
#include "Verbose.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "u_Array.h"
#include "u_Decision.h"
#include "u_Host.h"
#include "u_PrivateFile.h"
#include "u_String.h"

namespace {

constexpr int REGISTRY_CAPACITY = 20;

std::once_flag registryOnce;
// Initialized at compile time, so a trace written from another file's static constructor already
// finds it usable.
constinit u_Decision destinationDecided;
// Read and changed under traceFileMutex.
const char* traceFile = nullptr;  // null: standard output
std::mutex traceFileMutex;

// True when name is an element of the ':'-separated list; an empty element ends the list.
bool listNames(const char* list, const char* name)
{
    std::size_t length = std::strlen(name);
    const char* p = list;
    for (;;) {
        const char* end = std::strchr(p, ':');
        std::size_t elementLength = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        // In "A::B" the channel A is found but B never is, because the empty element ends the
        // search. An empty name therefore matches nothing.
        if (elementLength == 0)
            return false;
        // The lengths are compared first, so "Heap" does not match an element "HeapX".
        if (elementLength == length && std::strncmp(p, name, length) == 0)
            return true;
        if (!end)
            return false;
        p = end + 1;
    }
}

void decideDestination()
{
    // The variable is read at the first trace, not at load time, and later changes to it have no
    // effect. The path is copied because the environment's own storage may change.
    destinationDecided.get([] {
        const char* path = _u_getenv("VL_CVERBOSE_OUTPUT");
        traceFile = path ? u_String::unique(path) : nullptr;
        return true;
    });
}

// Writes one piece of trace text: to the trace file (opened, written and closed each time) or stdout.
void traceWrite(const char* text)
{
    // Decided under the lock: the first traces of two threads at once would both write the destination.
    std::lock_guard<std::mutex> lock(traceFileMutex);
    decideDestination();
    if (traceFile) {
        // Append mode keeps what earlier traces, and earlier runs, have written.
        if (FILE* out = _u_fopen_private(traceFile, "a+")) {
            std::fputs(text, out);
            std::fclose(out);
            return;
        }
        // After one failed open the rest of the run traces to standard output, since the
        // destination is not decided again. The current text is not lost: it falls through to the
        // write below.
        std::fprintf(stderr, "Cannot open %s\n", traceFile);
        traceFile = nullptr;
    }
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// Trace texts are formatted into a private buffer, not interned: traces must not grow the string table.
void traceWriteV(const char* format, va_list args)
{
    // Longer text is cut to 4095 characters.
    char text[4096];
    std::vsnprintf(text, sizeof text, format, args);
    traceWrite(text);
}

void traceWriteF(const char* format, ...) __attribute__((format(printf, 1, 2)));
void traceWriteF(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    traceWriteV(format, args);
    va_end(args);
}

}  // namespace

U_OBJECT_IMPL(Verbose, u_Object)

u_Array* Verbose::_verboses = nullptr;
// Holds interned names, not channels, so a name can be activated before its channel exists.
u_Array* Verbose::_actives = nullptr;

Verbose::Verbose(const char* name) { init(name, false); }

void Verbose::clinit()
{
    // Strings come first because channel names are interned in their table.
    u_String::clinit();
    std::call_once(registryOnce, [] {
        _verboses = new u_Array(REGISTRY_CAPACITY);
        _verboses->init(REGISTRY_CAPACITY, true);
        _actives = new u_Array(REGISTRY_CAPACITY);
        _actives->init(REGISTRY_CAPACITY, true);
    });
}

void Verbose::init(const char* name, bool showInRelease)
{
    clinit();
    _flags = showInRelease ? SHOWN_IN_RELEASE : 0;
    _name = u_String::lookup(name ? name : "");
    // The channel is registered before _actives is read, while addActive fills _actives before it
    // scans the registry. A name activated at the same moment is thus seen by at least one of the
    // two.
    _verboses->add(this);
    _level = 0;
    if (_actives->contains(_name)) {
        _flags |= ACTIVE;
        return;
    }
    // For the channel SharedObject this is the variable vSharedObject set to ON.
    if (_u_envIs(u_String::printf("v%s", _name->bytes()), "ON")) {
        _flags |= ACTIVE;
        return;
    }
    if (const char* verbose = _u_getenv("VERBOSE")) {
        // The star counts only as the whole value; inside a list it is compared like a name.
        if (std::strcmp(verbose, "*") == 0 || listNames(verbose, _name->bytes()))
            _flags |= ACTIVE;
    }
}

Verbose* Verbose::get(const char* name)
{
    clinit();
    u_String* wanted = u_String::lookup(name);
    _verboses->LOCK();
    Verbose* found = nullptr;
    for (int i = 0; i < _verboses->size() && !found; ++i) {
        auto* channel = static_cast<Verbose*>(_verboses->at(i));
        // Names are interned, so equal names are the same object and comparing pointers is enough.
        if (channel->_name == wanted)
            found = channel;
    }
    _verboses->UNLOCK();
    return found;
}

void Verbose::addActive(const char* name)
{
    if (!name)
        return;
    clinit();
    u_String* added = u_String::lookup(name);
    _actives->add(added);
    // Any name that starts with a star activates every registered channel.
    bool all = name[0] == '*';
    _verboses->LOCK();
    for (int i = 0; i < _verboses->size(); ++i) {
        auto* channel = static_cast<Verbose*>(_verboses->at(i));
        if (all)
            channel->_flags |= ACTIVE;
        else if (channel->_name == added) {
            // Only the first channel of that name is switched on, the same one that get returns.
            channel->_flags |= ACTIVE;
            break;
        }
    }
    _verboses->UNLOCK();
}

bool Verbose::active() const
{
    // In a release a channel without SHOWN_IN_RELEASE stays silent even with its ACTIVE flag set.
    if (_u_isRelease() && !showInRelease())
        return false;
    return (_flags & ACTIVE) != 0;
}

void Verbose::set(bool on)
{
    if (on)
        _flags |= ACTIVE;
    else
        _flags &= static_cast<std::uint8_t>(~ACTIVE);
}

const char* Verbose::getName() const { return _name ? _name->bytes() : ""; }

void Verbose::head()
{
    // Level 2 of a channel X gives "V-X: 2" and three spaces: one from the format and two of
    // indentation.
    if (_level != 0)
        traceWriteF("V-%s:%2d %*s", getName(), _level, _level, "");
    else
        traceWriteF("V-%s:   ", getName());
}

void Verbose::out(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    outV(format, args);
    va_end(args);
}

void Verbose::outV(const char* format, va_list args)
{
    if (!active())
        return;
    head();
    traceWriteV(format, args);
}

void Verbose::print(const char* format, ...)
{
    // No header is written, so the text can continue a line begun by out.
    if (!active())
        return;
    va_list args;
    va_start(args, format);
    traceWriteV(format, args);
    va_end(args);
}

void Verbose::w_out(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    w_outV(format, args);
    va_end(args);
}

void Verbose::w_outV(const wchar_t* format, va_list args)
{
    if (!active())
        return;
    head();
    wchar_t wide[4096];
    std::vswprintf(wide, sizeof wide / sizeof wide[0], format, args);
    // Allows four bytes for each wide character.
    char narrow[4 * 4096];
    std::size_t length = std::wcstombs(narrow, wide, sizeof narrow - 1);
    // A character that the current locale cannot convert drops the whole text, after the header
    // has been written.
    if (length == static_cast<std::size_t>(-1))
        return;
    // wcstombs adds no terminator when it fills the space it was given; the byte held back above
    // leaves room for this one.
    narrow[length] = '\0';
    traceWrite(narrow);
}

const char* Verbose::shows()
{
    // Reports the flag alone, so a release can show ON for a channel that active() keeps silent.
    return u_String::printf("Verbose (%s): %s", getName(), (_flags & ACTIVE) ? "ON" : "OFF");
}
