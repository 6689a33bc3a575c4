// User records from the password database.
#include "User.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

// getpwnam/getpwuid through the re-entrant forms, with a buffer that grows as needed.
template <typename Lookup> bool lookupUser(Lookup lookup, std::string& name, std::string& home)
{
    // The strings of the found entry lie inside this buffer, so they must be copied out before it
    // is resized or destroyed.
    std::vector<char> buffer(1024);
    for (;;) {
        struct passwd entry;
        struct passwd* found = nullptr;
        int error = lookup(&entry, buffer.data(), buffer.size(), &found);
        // The size doubles from 1024 up to 1 MiB (1024 * 2^10). If even that is too small, ERANGE
        // falls through to the failure return below.
        if (error == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // An unknown user is reported as error 0 with a null result, so both values have to be
        // checked.
        if (error != 0 || !found)
            return false;
        name = found->pw_name ? found->pw_name : "";
        home = found->pw_dir ? found->pw_dir : "";
        return true;
    }
}

}  // namespace

User::User(std::string name, std::string home) : _name(std::move(name)), _home(std::move(home)) { }

User User::thisUser()
{
    // The real id, not the effective one, so a set-uid program still reports the user who started
    // it.
    uid_t uid = ::getuid();
    std::string name, home;
    if (lookupUser([uid](passwd* e, char* b, size_t n, passwd** r) { return ::getpwuid_r(uid, e, b, n, r); }, name,
                   home))
        return User(name, home);
    // No database entry (usual in containers): the environment or the numeric id stands in.
    const char* user = std::getenv("USER");
    const char* homeVar = std::getenv("HOME");
    // An empty USER counts as unset and gives way to the numeric id; HOME is replaced by "/" only
    // when it is not set at all.
    return User(user && *user ? user : std::to_string(uid), homeVar ? homeVar : "/");
}

User User::name(std::string login)
{
    std::string name, home;
    if (!lookupUser(
            [&login](passwd* e, char* b, size_t n, passwd** r) { return ::getpwnam_r(login.c_str(), e, b, n, r); },
            name, home)) {
        std::cerr << login << ": no such user" << std::endl;
        // Ends the process, so the code below can rely on both strings having been filled in.
        std::exit(1);
    }
    return User(name, home);
}

bool User::exists(std::string login)
{
    // Required by the shared lookup and then discarded. A lookup that fails with an error also
    // counts as "does not exist".
    std::string name, home;
    return lookupUser(
        [&login](passwd* e, char* b, size_t n, passwd** r) { return ::getpwnam_r(login.c_str(), e, b, n, r); }, name,
        home);
}
