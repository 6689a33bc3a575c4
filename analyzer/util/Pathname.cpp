// Path values: home expansion, the cached working directory, name parts, folding and absolute forms.
#include "Pathname.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Error.h"
#include "Exception.h"
#include "Fatal.h"
#include "Files.h"
#include "Firewall.h"
#include "StringUtil.h"

namespace {

// Passed to the exception in failDirectory as part of its origin.
const char* const rcsid = "$Id: PathnameBase.cpp,v 1.12 brightmoss $";

// The working directory as last read or set; built on first use.
PathnameBase& cachedCwd()
{
    // Allocated and never deleted, so destructors of other static objects can still use it at
    // exit. An empty value means that the directory has not been read yet.
    static PathnameBase* cached = new PathnameBase();
    return *cached;
}

// The error number comes in as an argument so that callers take errno right after the failed call.
// Reports the failure and ends the process with code 1; callers rely on it not returning.
[[noreturn]] void failDirectory(const char* operation, int error)
{
    IOException e("unix/PathnameBase", __LINE__, rcsid, operation, *CError::error(error));
    e.notify();
    _ex_exit(1);
}

// Cuts dir at its last "/" character; unchanged when it has none.
void cutDirectory(std::string& dir)
{
    // "/a/b" becomes "/a" and "/a" becomes empty. absolutePath reads the empty text as the root.
    size_t slash = dir.rfind('/');
    if (slash != std::string::npos)
        dir.erase(slash);
}

}  // namespace

// A null pointer gives an empty path. Both constructors expand the home folder, so a path built
// from a computed text is expanded as well.
PathnameBase::PathnameBase(const char* text) : _text(text ? text : "") { tildeExpand(_text); }

PathnameBase::PathnameBase(std::string text) : _text(std::move(text)) { tildeExpand(_text); }

void PathnameBase::tildeExpand(std::string& text)
{
    // Only a leading "~/" is expanded; "~" alone and "~name/x" stay as they are. With HOME set to
    // /home/u, "~/x" becomes "/home/u/x"; without HOME the text is left alone.
    if (text.size() < 2 || text[0] != '~' || text[1] != '/')
        return;
    const char* home = std::getenv("HOME");
    if (home)
        text.replace(0, 1, home);
}

PathnameBase PathnameBase::cwd()
{
    // Once filled, the cache is returned without asking the system again. A chdir made elsewhere
    // goes unnoticed, so the directory has to be changed through the setter below.
    PathnameBase& cached = cachedCwd();
    if (!cached.isEmpty())
        return cached;
    char buffer[4096];
    // A working directory too long for the buffer makes getcwd fail, and that ends the process.
    if (!getcwd(buffer, sizeof buffer - 1))
        failDirectory("getcwd", errno);
    cached = PathnameBase(buffer);
    return cached;
}

void PathnameBase::cwd(PathnameBase dir)
{
    // Must come before chdir: a relative dir is resolved against the old directory, and the cache
    // has to hold an absolute path. An empty dir resolves to the current directory.
    dir = dir.absolutePath();
    if (chdir(dir.c_str()) != 0)
        failDirectory("chdir", errno);
    // Stored only after chdir has succeeded. The text is the one asked for, so links in it stay
    // unresolved.
    cachedCwd() = dir;
}

PathnameBase PathnameBase::nullDevice() { return PathnameBase("/dev/null"); }

// Files::mktemp creates the file, so the caller has one to delete. An unset TMPDIR means /tmp.
PathnameBase PathnameBase::temporary()
{
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir ? dir : "/tmp") + "/vlXXXXXX";
    return PathnameBase(Files::mktemp(name));
}

RegExp PathnameBase::regExp(std::string text) { return RegExp(std::move(text)); }

// An empty path is neither absolute nor relative, so the two questions are not opposites.
bool PathnameBase::isAbsolute() const { return !_text.empty() && _text[0] == '/'; }

bool PathnameBase::isRelative() const { return !_text.empty() && _text[0] != '/'; }

// access follows links, so a dangling link does not exist. isFile and isDirectory look at the
// target in the same way.
bool PathnameBase::exists() const { return access(_text.c_str(), F_OK) == 0; }

bool PathnameBase::isFile() const
{
    struct stat st;
    return stat(_text.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathnameBase::isDirectory() const
{
    struct stat st;
    return stat(_text.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Folds "/../" as text, without looking at links. "/a/b/../c": the result holds "/a/b" when "/../"
// is met, is cut to "/a", and then takes "/c". A ".." at the very end, "." elements and doubled
// slashes stay, and "a/../b" is unchanged because the result has no slash to cut at.
PathnameBase PathnameBase::stripped() const
{
    std::string result;
    size_t i = 0;
    while (i < _text.size()) {
        if (_text.compare(i, 4, "/../") == 0 && result.find('/') != std::string::npos) {
            result.erase(result.rfind('/'));
            // Steps over three of the four characters: the closing slash may open the next "/../",
            // as in "/a/b/../../c", which gives "/c".
            i += 3;
        } else {
            result += _text[i++];
        }
    }
    return PathnameBase(result);
}

size_t PathnameBase::firstSeparator() const { return _text.find('/'); }

// Gives the first slash of the last run of slashes: 1 for "a//b". npos means that there is none.
size_t PathnameBase::lastSeparator() const
{
    size_t last = _text.rfind('/');
    if (last == std::string::npos)
        return last;
    while (last > 0 && _text[last - 1] == '/')
        last--;
    return last;
}

PathnameBase PathnameBase::absolutePath() const
{
    if (isAbsolute())
        return stripped();
    // An empty path also comes this way and gives the working directory.
    return absolutePath(cwd());
}

PathnameBase PathnameBase::absolutePath(const PathnameBase& base) const
{
    if (isAbsolute())
        return stripped();
    // Leading "." and ".." elements are taken off rel, and each ".." cuts one element from dir.
    // With base "/x/y", "../z" leaves "/x" and "z", which gives "/x/z". Later ".." elements are
    // left for stripped().
    std::string dir = base._text;
    std::string rel = _text;
    for (;;) {
        if (rel.empty())
            break;
        if (rel.compare(0, 2, "..") == 0) {
            if (rel.size() == 2) {
                cutDirectory(dir);
                rel.clear();
                break;
            }
            // A name that merely begins with dots, such as "..a", is an ordinary element and ends
            // the loop. The check for "." further down does the same for ".a".
            if (rel[2] != '/')
                break;
            cutDirectory(dir);
            rel.erase(0, 3);
        } else if (rel[0] == '.') {
            if (rel.size() == 1) {
                rel.clear();
                break;
            }
            if (rel[1] != '/')
                break;
            rel.erase(0, 2);
        } else {
            break;
        }
    }
    // More ".." than the base has elements end at the root: "../../z" on "/x" gives "/z".
    std::string result = dir.empty() ? "/" : dir;
    if (!rel.empty()) {
        // The root already ends in a slash; adding another would give "//z".
        if (result.back() != '/')
            result += '/';
        result += rel;
    }
    return PathnameBase(result).stripped();
}

// ---- Pathname ----

Pathname Pathname::cwd() { return Pathname(PathnameBase::cwd()); }

void Pathname::cwd(Pathname dir) { PathnameBase::cwd(PathnameBase(dir)); }

Pathname Pathname::nullDevice() { return Pathname(PathnameBase::nullDevice()); }

Pathname Pathname::temporary() { return Pathname(PathnameBase::temporary()); }

// Tries prefix_1000.ext to prefix_1999.ext and returns the first name it could create. The file is
// left behind empty, for the caller to fill and delete. An empty path means failure.
Pathname Pathname::temporary(Pathname prefix, Pathname extension)
{
    for (int n = 1000; n < 2000; n++) {
        std::string candidate = prefix.str() + "_" + std::to_string(n) + "." + extension.str();
        // Created exclusively, so the name is ours even if another process looks at the same moment.
        int fd = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            close(fd);
            return Pathname(candidate);
        }
        // Only a name already taken is worth another try. Other errors, such as a missing folder,
        // would come back for the next number too.
        if (errno != EEXIST)
            return Pathname();
    }
    return Pathname();
}

RegExp Pathname::regExp(std::string text) { return PathnameBase::regExp(std::move(text)); }

// A pos beyond the end makes std::string throw out_of_range; pos equal to the length gives an
// empty path.
Pathname Pathname::substr(unsigned pos) const { return Pathname(_text.substr(pos)); }

Pathname Pathname::substr(unsigned pos, unsigned n) const { return Pathname(_text.substr(pos, n)); }

Pathname Pathname::directory() const
{
    size_t last = lastSeparator();
    if (last == std::string::npos)
        return Pathname();
    // When the name has a single run of slashes, one slash is kept: "/a" gives "/" and "a/b" gives
    // "a/". "/a/b" gives "/a".
    if (last == firstSeparator())
        return Pathname(_text.substr(0, last + 1));
    return Pathname(_text.substr(0, last));
}

Pathname Pathname::tail() const
{
    // A name without a slash is its own tail, while "a/" has an empty one.
    size_t last = lastSeparator();
    if (last == std::string::npos)
        return *this;
    return Pathname(_text.substr(last + 1));
}

namespace {
// Position of the extension's dot, or npos when the last element has none.
size_t extensionDot(const std::string& text, size_t lastSeparator)
{
    size_t dot = text.rfind('.');
    if (dot == std::string::npos)
        return dot;
    // The dot in "a.b/c" belongs to the folder, so it is no extension. A leading dot does count:
    // ".profile" has the extension "profile" and an empty root, whereas Files::splitExtension
    // finds none there.
    if (lastSeparator != std::string::npos && dot < lastSeparator)
        return std::string::npos;
    return dot;
}
}  // namespace

Pathname Pathname::extension() const
{
    // The dot itself is not part of the result, so "a" and "a." both give an empty extension.
    size_t dot = extensionDot(_text, lastSeparator());
    if (dot == std::string::npos)
        return Pathname();
    return Pathname(_text.substr(dot + 1));
}

Pathname Pathname::root() const
{
    size_t dot = extensionDot(_text, lastSeparator());
    if (dot == std::string::npos)
        return *this;
    return Pathname(_text.substr(0, dot));
}

// The extension goes first, then the folder: "d.x/f.c" becomes "d.x/f" and then "f".
Pathname Pathname::base() const { return root().tail(); }

Pathname Pathname::absolutePath() const { return Pathname(PathnameBase::absolutePath()); }

Pathname Pathname::absolutePath(const Pathname& base) const { return Pathname(PathnameBase::absolutePath(base)); }

Pathname Pathname::rot13() const { return Pathname(StringUtil::rot13(_text)); }

Pathname& Pathname::operator+=(const Pathname& other)
{
    // Joins the texts without a separator, and without a new home expansion, since no path is
    // constructed.
    _text += other._text;
    return *this;
}

Pathname operator/(const Pathname& a, const Pathname& b)
{
    // An empty left side adds nothing, not even a slash, so the result does not turn absolute by
    // accident. Returning here also keeps back() below from being called on an empty text.
    if (a.isEmpty()) {
        Firewall::hit("io/Pathname", __LINE__, "__dv");
        return b;
    }
    (Firewall::assert)(b.isEmpty() || b.isRelative(), "io/Pathname", __LINE__, "__dv");
    // The check above does not stop an absolute b: it is appended as it stands, so "a" and "/b"
    // give "a//b". An empty b gives "a/".
    std::string text = a.str();
    if (text.back() != '/')
        text += '/';
    text += b.str();
    return Pathname(text);
}

Pathname operator+(const Pathname& a, const Pathname& b) { return Pathname(a.str() + b.str()); }
// Comparisons go by the bytes of the text: "/a" and "/a/" differ though they name one folder.
// Files::sameFileName answers whether two names mean the same file.
bool operator==(const PathnameBase& a, const PathnameBase& b) { return a.str() == b.str(); }
bool operator!=(const PathnameBase& a, const PathnameBase& b) { return a.str() != b.str(); }
bool operator<(const PathnameBase& a, const PathnameBase& b) { return a.str() < b.str(); }
bool operator>(const PathnameBase& a, const PathnameBase& b) { return !(a < b) && a != b; }
bool operator<=(const PathnameBase& a, const PathnameBase& b) { return a < b || a == b; }
bool operator>=(const PathnameBase& a, const PathnameBase& b) { return a > b || a == b; }

std::ostream& operator<<(std::ostream& os, const Pathname& p) { return os << p.str(); }

// ---- NUL-terminated names ----

const char* abs_path(const char* path) { return abs_path_relative(path, nullptr); }

const char* abs_path_relative(const char* path, const char* base)
{
    // The result lives in this one buffer, so the next call overwrites it and threads cannot share
    // it. A caller that keeps the name must copy it.
    static char buffer[1024];
    if (!path)
        return nullptr;
    // An empty name comes back as the caller's own pointer, not as the buffer.
    if (!*path)
        return path;
    Pathname name(path);
    Pathname result = base ? name.absolutePath(Pathname(base)) : name.absolutePath();
    // 1023 characters and the closing NUL fill the buffer exactly. A longer path ends the process,
    // since a cut one would name another file.
    if (result.length() > 1023) {
        std::fputs("abs_path_relative: path too long\n", stderr);
        std::fflush(stderr);
        std::exit(1);
    }
    std::memcpy(buffer, result.c_str(), result.length() + 1);
    return buffer;
}

// Changes the caller's characters in place and returns the same pointer; null is passed through.
char* normalize_filename(char* name)
{
    if (name)
        for (char* p = name; *p; p++)
            if (*p == '\\')
                *p = '/';
    return name;
}

// Works on its own copy, so the caller's string keeps its backslashes.
std::string normalize_filename(std::string name)
{
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return name;
}
