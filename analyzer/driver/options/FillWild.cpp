// Expansion of option-file names: home directories, environment variables and % codes. Inserted text is
// never scanned again, so a variable holding "%c" stays "%c".
#include "FillWild.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "Fatal.h"
#include "User.h"
#include "VelmoriaHome.h"
#include "VistrelOptions.h"

namespace {

// Release numbers shown by %r, %R, %t and %T.
constexpr int RELEASE_MAJOR = 6;
constexpr int RELEASE_MINOR = 0;
constexpr int RELEASE_PATCH = 0;

// Decides where a $NAME ends: "$A_1.z" names A_1 and leaves ".z" as plain text. Only ASCII
// letters, digits and the underscore count, whatever the locale.
bool is_name_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string installation_directory()
{
    // Null becomes empty text, since a std::string must not be built from a null pointer.
    const char* home = find_velmoria_home();
    return home ? home : "";
}

// Only a ~ in first place counts. For "~user/opts" the slash is at 5, so the login is the 4
// characters "user" and the rest is "opts"; an empty login means the current user.
std::string expand_home(const std::string& text)
{
    if (text.empty() || text[0] != '~')
        return text;
    size_t slash = text.find('/', 1);
    std::string login = text.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    std::string rest = slash == std::string::npos ? std::string() : text.substr(slash + 1);
    User user = login.empty() ? User::thisUser() : User::name(login);
    std::string home = user.home().str();
    if (rest.empty())
        return home;
    // A home that already ends in a slash, such as "/", gets no second one: "/" and "opts" give
    // "/opts".
    if (!home.empty() && home.back() == '/')
        return home + rest;
    return home + "/" + rest;
}

std::string variable_value(const std::string& name)
{
    if (name.empty())
        return "";
    const char* value = std::getenv(name.c_str());
    // A variable that is set but empty is treated as unset, so an empty VELMORIA also falls back
    // to the installation directory.
    if (value && *value)
        return value;
    if (name == "VELMORIA")
        return installation_directory();
    return "";
}

}  // namespace

std::string fillwild(const std::string& text)
{
    // The time is taken once per call, so every %d in one text gives the same date.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Kept unexpanded for the warning below, which quotes the name as the caller gave it.
    const std::string given = text;
    const std::string source = expand_home(text);
    const VistrelOptionGlobals& options = vistrel_globals();

    std::string out;
    size_t i = 0;
    while (i < source.size()) {
        char c = source[i];
        if (c == '$') {
            // With no name character after the $, end stays at i + 1 and the name is empty, so the
            // $ simply disappears: "a$-b" gives "a-b".
            size_t end = i + 1;
            while (end < source.size() && is_name_char(source[end]))
                ++end;
            out += variable_value(source.substr(i + 1, end - i - 1));
            i = end;
            continue;
        }
        // The length test keeps source[i + 1] in range; a % that ends the text is copied as it is.
        if (c != '%' || i + 1 >= source.size()) {
            out += c;
            ++i;
            continue;
        }
        char code = source[i + 1];
        char buffer[64];
        switch (code) {
        case 'a': out += architecture ? architecture : ""; break;
        case 'c': out += options.acronym; break;
        case 'd':
            std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
            out += buffer;
            break;
        case 'i': out += installation_directory(); break;
        case 'l': out += options.linktype; break;
        case 'r':
            std::snprintf(buffer, sizeof buffer, "%d.%d", RELEASE_MAJOR, RELEASE_MINOR);
            out += buffer;
            break;
        case 'R':
            std::snprintf(buffer, sizeof buffer, "%d%d", RELEASE_MAJOR, RELEASE_MINOR);
            out += buffer;
            break;
        case 't':
            std::snprintf(buffer, sizeof buffer, "%d.%d.%d", RELEASE_MAJOR, RELEASE_MINOR, RELEASE_PATCH);
            out += buffer;
            break;
        case 'T':
            std::snprintf(buffer, sizeof buffer, "%d%d%d", RELEASE_MAJOR, RELEASE_MINOR, RELEASE_PATCH);
            out += buffer;
            break;
        case 'D':
        case 'V':
        case 'n':
        case 'p':
        case 'v':
            // Warns once for each occurrence and leaves both characters in the result.
            std::fprintf(stderr, "Warning: %%%c cannot be used at compile-time; \"%s\" will not be expanded.\n", code,
                         given.c_str());
            out += '%';
            out += code;
            break;
        // "%%" lands here too and stays two characters. Both are consumed, so the second % cannot
        // start a code: "%%c" stays "%%c".
        default:
            out += '%';
            out += code;
            break;
        }
        i += 2;
    }
    return out;
}

// Null is expanded as empty text. The copy comes from malloc because the caller releases it with
// free.
char* fillwild(char* text)
{
    try {
        std::string expanded = fillwild(std::string(text ? text : ""));
        char* copy = static_cast<char*>(std::malloc(expanded.size() + 1));
        if (!copy)
            _ex_fatalf("Unable to allocate memory.");
        std::memcpy(copy, expanded.c_str(), expanded.size() + 1);
        return copy;
    } catch (const std::bad_alloc&) {
        // The string work above reports lack of memory by throwing, so it is caught here to end in
        // the same message as a failed malloc.
        _ex_fatalf("Unable to allocate memory.");
    }
}
