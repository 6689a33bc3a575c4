// NearestDeclarers: per source class, the nearest class up its chain of super classes (itself included) that
// declares a field, or a member type, of a name: an inherited member is then found in one look, however long
// the chain between the class asked and the class that declares it.
//
// Each class's map is its super class's with its own members' names added: the parts it does not change are
// shared, so a chain of many thousand classes costs what each class declares. A map is made only when asked
// (MemberTable asks past the first few classes up a chain) and kept until the class is forgotten: its owner
// forgets a class when its header or members change, or those of a class above it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class Identifier;
class UserType;

class NearestDeclarers {
public:
    NearestDeclarers() = default;
    ~NearestDeclarers();
    NearestDeclarers(const NearestDeclarers&) = delete;
    NearestDeclarers& operator=(const NearestDeclarers&) = delete;

    // The nearest source class from type (a source class, unwrapped) up its super classes whose own members
    // hold a member type (memberType) or a field named id; null when none does. A cycle of super classes
    // (broken input) ends the chain where it closes.
    UserType* find(UserType* type, const Identifier* id, bool memberType);
    // What was kept for type goes.
    void forget(const void* type);
    void forgetAll();
    // Classes with a map kept (for tests).
    size_t size() const { return maps_.size(); }

    struct Trie;

private:
    const Trie* mapOf(UserType* type);

    std::unordered_map<const void*, Trie*> maps_;  // each holds one reference to its map (null: empty)
    std::vector<UserType*> chain_;                 // the classes mapOf is making, reused
};
