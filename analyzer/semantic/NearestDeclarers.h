// NearestDeclarers: per source class, the nearest class up its chain of super classes (itself included) that
// declares a field, a member type, or any member of a name: an inherited member is then found in one look,
// however long the chain between the class asked and the class that declares it, and a walk of the chain
// passes in one step over the classes that could offer it nothing. Per source interface naming one super
// interface at most, whether a line of such interfaces declares a name.
//
// Each class's map is its super class's with its own members' names added, and those of the source interfaces
// it names that no class above it names (each interface once along the chain, a class file too, whose members it
// cannot hold: only the class naming it first is a stop): the parts it does not change are
// shared, so a chain of many thousand classes costs what each class declares and each interface once. A map is
// made only when asked and kept until the class is forgotten: its owner forgets a class when its header or
// members change, or those of a type above it. One instance serves the parser, the member table and the rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class Identifier;
class UserType;
class UserTypeList;

class NearestDeclarers {
public:
    // The kinds of member a name is sought as.
    enum class Declared { Field, MemberType, Other, StaticMethod };

    NearestDeclarers();
    ~NearestDeclarers();
    NearestDeclarers(const NearestDeclarers&) = delete;
    NearestDeclarers& operator=(const NearestDeclarers&) = delete;

    // The nearest source class from type (a source class, unwrapped) up its super classes whose own members
    // hold a member of the kind named id; null when none does. A cycle of super classes (broken input) ends the
    // chain where it closes.
    UserType* find(UserType* type, const Identifier* id, Declared kind);
    // The classes above type (a source class) on its chain; false on a cycle of super classes.
    bool depth(UserType* type, uint32_t& depth);
    // The nearest source class from type (a source class, unwrapped) up its super classes that declares a member
    // of any kind named id, names an interface that offers the name (or whose members the map cannot hold, first
    // along the chain), or ends the chain (its super class is no source class): a walk of the members that type has, its own and
    // inherited, offers nothing before that class. type itself on a cycle of super classes.
    UserType* stop(UserType* type, const Identifier* id);
    // Whether a class from below (a class whose chain is mapped) up to, not including, above (a class up that
    // chain) names again a class-file interface that a class above it names: the chain's jump passes such a
    // class, and a walk that meets a declaration it does not reach must go back over it. True when the maps
    // cannot tell.
    bool namesAgainBetween(const UserType* below, const UserType* above) const;
    // Whether type (a source interface, unwrapped) or an interface above it may declare a member named id (or
    // bear the name): no only when every interface above it is a source interface and none does, along a line
    // of interfaces that each name one super interface at most. Its map is its super interface's with its own
    // members added, so that a long line costs what each declares.
    bool interfaceMayHold(UserType* type, const Identifier* id);
    // What was kept for type goes.
    void forget(const void* type);
    void forgetAll();
    // Classes with a map kept (for tests).
    size_t size() const { return maps_.size(); }

    struct Store;

private:
    struct Kept {
        // The nearest class from this one up that ends the chain or names, first along it, an interface whose
        // members the map cannot hold.
        UserType* stop;
        uint32_t map;    // holds one reference (0: empty)
        uint32_t depth;  // the classes above this one on its chain
        bool cyclic;
        // The classes from the top of the chain down to this one (hiders) and to its super class (hidersAbove)
        // that declare a name an interface named at or above them offers.
        uint32_t hidersAbove = 0;
        uint32_t hiders = 0;
        // The classes from the top of the chain down to this one that name again a class-file interface a class
        // above them names (its members are unknown here, so the jump passes them all the same).
        uint32_t namingAgain = 0;
    };
    const Kept& mapOf(UserType* type);
    const Kept& interfaceMapOf(UserType* type);
    // Whether the interface names one super interface at most: only those are mapped.
    static bool singleLine(UserType* type);
    // Adds to map the members of the source interfaces among interfaces and their super interfaces, each
    // interface once along the chain; false when one of them is no source interface (its members unknown here).
    // With hiders (a class is being mapped: the hiders through its super class), an interface a class above
    // names already adds again the names that a class from that one down declares itself: a walk up from here
    // ends at that declaration and never meets the interface there, so it must meet it here. Where no class
    // from that one down declares a name an interface offers, nothing is looked at.
    template <typename Add>
    bool addInterfaceMembers(uint32_t& map, UserTypeList* interfaces, Add& add, const uint32_t* hiders = nullptr,
                             const UserType* mapped = nullptr);
    // Adds again the names of type (an interface holder names, above mapped) that a class from holder down
    // declares itself; hiders through mapped's super class.
    template <typename Add>
    void addAgain(uint32_t& map, const UserType* type, const UserType* holder, uint32_t hiders, const UserType* mapped,
                  Add& add);
    template <typename Add>
    void addFound(uint32_t& map, const UserType* type, const UserType* holder, Add& add,
                  std::vector<const Identifier*>& names);
    // Whether a class from holder (mapped, above the class being mapped) down declares a member named id
    // itself, as map tells.
    bool declaredFrom(uint32_t map, const UserType* holder, const Identifier* id);

    std::unordered_map<const void*, Kept> maps_;
    std::vector<UserType*> chain_;       // the classes mapOf is making, reused
    std::vector<UserType*> interfaces_;  // the interfaces addInterfaceMembers is still to add, reused
    bool namedAgain_ = false;            // addInterfaceMembers met a class-file interface held above
    std::vector<UserType*> heldMet_;     // the interfaces held above that addInterfaceMembers met, reused
    // The names an interface held above added again for the last class that names it on the chain being mapped:
    // its class below adds the same while no class between declares a name an interface offers. Emptied as each
    // chain is mapped.
    struct AddedAgain {
        const UserType* interface;
        const UserType* holder;
        const UserType* at;  // the class they were added for
        uint32_t hiders;     // the hiders through its super class then
        std::vector<const Identifier*> names;
    };
    std::vector<AddedAgain> addedAgain_;
    std::unique_ptr<Store> store_;  // the nodes of every map
};
