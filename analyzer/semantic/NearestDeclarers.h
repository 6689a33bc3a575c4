// NearestDeclarers: per source class, the nearest class up its chain of super classes (itself included) that
// declares a field, a member type, or any member of a name: an inherited member is then found in one look,
// however long the chain between the class asked and the class that declares it, and a walk of the chain
// passes in one step over the classes that could offer it nothing.
//
// Each class's map is its super class's with its own members' names added, and those of the source interfaces
// it names that no class above it names (each interface once along the chain): the parts it does not change are
// shared, so a chain of many thousand classes costs what each class declares and each interface once. A map is made only when asked
// (past the first few classes up a chain) and kept until the class is forgotten: its owner forgets a class
// when its header or members change, or those of a class above it.
//
// An instance may keep names of its own choosing instead (the declaration rules keep the members each rule
// records): each map then holds the names its Names gives, and the chain may end at a super class named by
// a qualified name, as the rules' walk up the chain does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class Identifier;
class UserType;
class UserTypeList;

class NearestDeclarers {
public:
    // Appends the names type's own members declare, for an instance that keeps names of its own choosing.
    using Names = std::function<void(UserType* type, std::vector<const Identifier*>& names)>;

    NearestDeclarers();
    // throughScopes false: a super class named by a qualified name ends the chain. forgets false: what is
    // kept is given back only when the instance goes (forget drops a class's map, not its nodes).
    NearestDeclarers(bool throughScopes, bool forgets);
    ~NearestDeclarers();
    NearestDeclarers(const NearestDeclarers&) = delete;
    NearestDeclarers& operator=(const NearestDeclarers&) = delete;

    // The nearest source class from type (a source class, unwrapped) up its super classes whose own members
    // hold a member type (memberType) or a field named id; null when none does. A cycle of super classes
    // (broken input) ends the chain where it closes.
    UserType* find(UserType* type, const Identifier* id, bool memberType);
    // The nearest source class from type (a source class, unwrapped) up its super classes that declares a member
    // of any kind named id, names an interface that offers the name (or whose members the map cannot hold), or
    // ends the chain (its super class is no source class): a walk of the members that type has, its own and
    // inherited, offers nothing before that class. type itself on a cycle of super classes.
    UserType* stop(UserType* type, const Identifier* id);
    // The same for an instance keeping the names names gives (every call to it passes the same).
    UserType* find(UserType* type, const Identifier* id, const Names& names);
    // Whether type (a source interface, unwrapped) or an interface above it may declare a member named id (or
    // bear the name): no only when every interface above it is a source interface and none does, along a line
    // of interfaces that each name one super interface at most. Its map is its super interface's with its own
    // members added, so that a long line costs what each declares. An instance keeping names of its own choosing
    // has no such maps (always yes).
    bool interfaceMayHold(UserType* type, const Identifier* id);
    // Whether the chain from type (a source class) comes back to a class met on it.
    bool cyclic(UserType* type, const Names& names);
    // What was kept for type goes.
    void forget(const void* type);
    void forgetAll();
    // Classes with a map kept (for tests).
    size_t size() const { return maps_.size(); }

    struct Store;

private:
    struct Kept {
        // The nearest class from this one up that ends the chain or names an interface whose members the map
        // cannot hold (an instance keeping names of its own choosing: any interface).
        UserType* stop;
        uint32_t map;    // holds one reference (0: empty)
        uint32_t depth;  // the classes above this one on its chain
        bool cyclic;
    };
    const Kept& mapOf(UserType* type, const Names* names);
    const Kept& interfaceMapOf(UserType* type);
    // Whether the interface names one super interface at most: only those are mapped.
    static bool singleLine(UserType* type);
    // Adds to map the members of the source interfaces among interfaces and their super interfaces, each
    // interface once along the chain; false when one of them is no source interface (its members unknown here).
    template <typename Add> bool addInterfaceMembers(uint32_t& map, UserTypeList* interfaces, Add& add);

    std::unordered_map<const void*, Kept> maps_;
    std::vector<UserType*> chain_;        // the classes mapOf is making, reused
    std::vector<const Identifier*> ids_;  // the names a Names gives, reused
    std::vector<UserType*> interfaces_;   // the interfaces addInterfaceMembers is still to add, reused
    std::unique_ptr<Store> store_;        // the nodes of every map
    bool throughScopes_ = true;
};
