// MemberTable: what each class or interface has as members of a name, its own and the ones it inherits
// (never those of the classes around it), for source types and class files alike, and the field a name stands
// for in a class's scope. Each answer is worked out once per type and name from the answers of the type's super
// types, so that a question asked at every use of a name costs a hash look-up, and a chain of n super types is
// walked once, not once per use. A member inherited through a class's chain of super classes is found in the
// nearest class up the chain that declares the name (HierarchyNames::nearestDeclarer), and kept for the class
// asked only, not for each class between. A name that no source type of the hierarchy declares (HierarchyNames)
// is answered from the hierarchy's class files alone: it costs one look, and no answer is kept for each class.
// Answers are dropped only for the types whose hierarchy or members changed and the types below them
// (HierarchyNames tells which), at the cost of what those kept.
#pragma once

#include "HierarchyNames.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class FieldDecl;
class Identifier;
class Node;
class UserType;
class UserTypeList;

class MemberTable : private HierarchyNames::Listener {
public:
    MemberTable();
    ~MemberTable() override;
    MemberTable(const MemberTable&) = delete;
    MemberTable& operator=(const MemberTable&) = delete;
    // Starts the table anew: what it kept goes (and what other kept).
    MemberTable& operator=(MemberTable&& other) noexcept;

    // The field named id that type declares or inherits: its own, else the super class's (not a private
    // one), else the first interface's that has one. Null when none, or for a type that is no class or
    // interface.
    FieldDecl* field(UserType* type, const Identifier* id);
    // The member class or interface named id that type declares or inherits: its own, else the super
    // class's, else the first interface's; a class file's member type is the class file Outer$id beside it.
    // Null when none.
    Node* memberType(UserType* type, const Identifier* id);
    // Whether every class file among type's super types (never its enclosing types) has been read: then
    // every field the type has bears a name some field was created with (Identifier::namesField). Only
    // reads what is loaded; a yes is kept.
    bool hierarchyRead(UserType* type);
    // The field named id in scope in the class or interface current: current's own or inherited one, else
    // that of the first class or interface around it that has one, from the innermost out (a member type of
    // the name on the way does not hide it). Kept per class and name while those classes stand.
    FieldDecl* fieldInScope(UserType* current, const Identifier* id);

    // Types whose kept answers were dropped because their hierarchy or members changed (for tests).
    unsigned long drops() const { return drops_; }
    // Answers kept (for tests).
    size_t size() const { return size_; }

private:
    enum Kind : uint8_t { FieldKind = 0, TypeKind = 1 };
    using Answers = std::unordered_map<uintptr_t, Node*>;  // by name and kind (keyOf)
    struct InScope {
        std::unordered_map<const Identifier*, FieldDecl*> fields;
        size_t noted = 0;  // the classes outwards from this one that know it read them
        // Every class file of the hierarchies of this class and the classes around it is read: a name that
        // no field bears (Identifier::namesField) is no field in scope here, without a look in each class.
        bool aroundRead = false;
    };
    // Notes that current's answers in scope read the classes of read (from entry.noted on).
    void noteReaders(InScope& entry, const void* current, const std::vector<const void*>& read);

    static constexpr size_t TypesAtFirst = 2048;
    static uintptr_t keyOf(const Identifier* id, Kind kind) { return reinterpret_cast<uintptr_t>(id) * 2 + kind; }
    Node** kept(const void* type, uintptr_t key);
    void keep(const void* type, uintptr_t key, Node* node);
    Node* answer(UserType* type, const Identifier* id, Kind kind);
    // What a class file (or any type that is no source class or interface) has: its own lookup's answer.
    Node* classFileAnswer(UserType* type, const Identifier* id, Kind kind);
    // What the source type has that no source type of its hierarchy declares: the first answer of its class
    // files, in lookup order.
    Node* classFilesAnswer(UserType* type, const Identifier* id, Kind kind);
    // The type's own member of the kind named id; null when none.
    static Node* ownMember(UserType* type, const Identifier* id, Kind kind);
    // The member of the kind named id that sub, a subclass of super (a source class), inherits from it, found in
    // the nearest class up super's chain that declares one; null when none is, or when sub does not inherit the
    // nearest one's member (then the answer is worked out class by class).
    Node* nearestInherited(UserType* sub, UserType* super, const Identifier* id, Kind kind);

    void dropped(const void* key) override;
    void droppedAll() override;
    // Applies the drops told while an answer was being worked out.
    void settle()
    {
        if (busy_ == 0 && (pendingAll_ || !pending_.empty()))
            settlePending();
    }
    void settlePending();
    void forget(const void* key);
    void forgetAll();

    std::unordered_map<const void*, Answers> answers_;
    std::unordered_map<const void*, InScope> inScope_;
    // Per class or interface, the classes whose answers in scope read its answers.
    std::unordered_map<const void*, std::vector<const void*>> readers_;
    std::vector<const void*> pending_;
    // The lists of the walk under way (see answer), kept for the next one.
    struct Step {
        UserType* type;
        UserType* super = nullptr;
        UserTypeList* next = nullptr;  // the interfaces still to look at
        Node* result = nullptr;
        bool started = false;
        bool superPending = false;
        bool done = false;
        bool keep = true;
        bool waitingOnSuper = false;  // the super type being worked out is the super class
        // Whether the nearest class up the super class's chain that declares the name is still to be sought
        // (once sought in vain, the classes above have it no nearer).
        bool seekDeclarer = true;
    };
    std::vector<Step> work_;
    std::vector<std::pair<const UserType*, Node*>> unkept_;
    bool walking_ = false;
    std::vector<const void*> read_;  // the classes an answer in scope read, kept for the next
    bool reading_ = false;
    bool pendingAll_ = false;
    int busy_ = 0;
    size_t size_ = 0;
    unsigned long drops_ = 0;
};
