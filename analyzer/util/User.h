// A login name and home directory from the system's password database.
#pragma once

#include <string>

#include "Pathname.h"

class User {
public:
    User(std::string name, std::string home);

    // The current real user; without a database entry (common in containers) the name comes from $USER,
    // else the numeric id, and the home from $HOME.
    static User thisUser();
    // The named user; an unknown name writes "<login>: no such user" and exits with status 1.
    static User name(std::string login);
    static bool exists(std::string login);

    std::string name() const { return _name; }
    Pathname home() const { return _home; }

    bool operator==(const User& other) const { return _name == other._name; }
    bool operator!=(const User& other) const { return _name != other._name; }

private:
    std::string _name;
    Pathname _home;
};
