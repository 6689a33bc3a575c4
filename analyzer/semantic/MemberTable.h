// MemberTable: what each class or interface has as members of a name, its own and the ones it inherits
// (never those of the classes around it), for source types and class files alike, and the field a name stands
// for in a class's scope. A question about a source type is a walk of its super types in the order a compiler
// looks, one look per type at what the type declares (its member index); up a chain of super classes, past the
// first few, the walk goes at once to the nearest class that declares the name or names an interface
// (HierarchyNames::walkStop), so that a chain of many thousand classes costs a few steps a question. About a
// source type, only the answer of a walk that looked at many types (many interfaces, a graph of them) is kept,
// in the type's record (HierarchyNames::keepAnswer), which goes when a type above changes. Answers about class
// files are kept per class file and name, and dropped when the class file or one of its super types changes,
// or a member class file joins it (HierarchyNames tells which).
#pragma once

#include "HierarchyNames.h"
#include "MemberAccess.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class AbstractInterface;
class FieldDecl;
class Identifier;
class Node;
class UserType;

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
    // The kinds of member a place allows a name to be: a field, a member type, or either (a field first).
    enum Kinds : uint8_t { Fields = 1, Types = 2, FieldsThenTypes = 3 };
    // The field or member type named id that the code of the class from (null: code outside every class)
    // reaches as a member of site (a qualifier's type, or a class around the use), found as javac finds it: for
    // each kind allowed, a field before a member type, site's own member, else the walk up its super class,
    // else its interfaces' in order (among them, one whose own answer is ambiguous yields to one whose answer is
    // not), where each declaration met ends the walk of its branch and counts only when from reaches it as a
    // member of site (MemberAccess::reaches; use says how it is named). Null when none.
    Node* find(const UserType* from, UserType* site, const Identifier* id, Kinds kinds,
               MemberAccess::Use use = MemberAccess::Use::Member);
    // The field named id in scope in the class or interface current: current's own or inherited one, else
    // that of the first class or interface around it that has one, from the innermost out (a member type of
    // the name on the way does not hide it).
    FieldDecl* fieldInScope(UserType* current, const Identifier* id);
    // One step of such a walk outwards, for the source class or interface scope: its field named id, own or
    // inherited. A class around that names no interface and extends the super class of one nearer the use found
    // to inherit no field of the name (inheritsNone) inherits none either: only its own members are asked.
    // inheritsNone is updated for the next class out.
    FieldDecl* fieldAround(UserType* scope, const Identifier* id, UserType*& inheritsNone);

    // The source classes and interfaces that declare a member type, by the member type's name (the resolver's
    // index of the units it reads). Where it is set, a member type met through interfaces is decided in a few
    // steps when no other declarer of its name can be above the interface asked (HierarchyNames::mayReach).
    using Declarers = std::unordered_map<const Identifier*, std::vector<AbstractInterface*>>;
    void setDeclarers(const Declarers* declarers) { declarers_ = declarers; }

    // Times the kept answers about class files were dropped (for tests).
    unsigned long drops() const { return drops_; }
    // Answers about class files kept (for tests).
    size_t size() const { return size_; }

private:
    enum Kind : uint8_t { FieldKind = 0, TypeKind = 1 };
    struct Walk;

    // Whose reach a walk decides: the code of from, naming a member of site (MemberAccess::reaches, as use
    // says). A walk takes the shortcuts that make a question cost a few steps whatever the view, and keeps answers
    // in site's own view (from is site); an exact one looks at each type in turn, class files included.
    struct View {
        const UserType* from;
        UserType* site;
        MemberAccess::Use use = MemberAccess::Use::Member;
        bool exact = false;
    };

    static uintptr_t keyOf(const Identifier* id, Kind kind) { return reinterpret_cast<uintptr_t>(id) * 2 + kind; }
    Node* answer(UserType* type, const Identifier* id, Kind kind);
    // The member of the kind named id that view reaches, walking from start (view.site or a super type of it) up
    // its super types: own members first, then the super class's, then each interface's in turn. Null when none.
    Node* walk(UserType* start, const Identifier* id, Kind kind, const View& view);
    Node* exactWalk(UserType* start, const Identifier* id, Kind kind, View view)
    {
        view.exact = true;
        return walk(start, id, kind, view);
    }
    // Whether the walk, gone far, takes the answer kept for its question (then in walk.kept); asked once a walk.
    bool wentFar(Walk& walk, const Identifier* id, Kind kind);
    __attribute__((noinline)) bool askKept(Walk& walk, const Identifier* id, Kind kind);
    // What the interface top has, its own or inherited, as walk goes on.
    Node* interfaceAnswer(Walk& walk, UserType* top, const Identifier* id, Kind kind);
    // Whether nearest, the member type of the name id nearest to the interface top, is the only declarer's that
    // can be above top: then it is javac's answer too.
    bool onlyDeclarerAbove(UserType* top, Node* nearest, const Identifier* id) const;
    // What javac finds of the interface top, depth first; null when none.
    Node* depthFirstAnswer(Walk& walk, UserType* top, const Identifier* id, Kind kind);
    // What a class file (or any type that is no source class or interface) has: its own lookup's answer.
    Node* classFileAnswer(UserType* type, const Identifier* id, Kind kind);
    // The type's own member of the kind named id; null when none.
    static Node* ownMember(UserType* type, const Identifier* id, Kind kind);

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

    // The answers about class files, by class file, then by name and kind (keyOf).
    std::unordered_map<const void*, std::unordered_map<uintptr_t, Node*>> answers_;
    size_t size_ = 0;
    std::vector<const void*> pending_;
    // The lists of the walks under way (a walk may begin within another, through a class file's lookup).
    std::vector<std::unique_ptr<Walk>> walks_;
    size_t walksInUse_ = 0;
    bool pendingAll_ = false;
    int busy_ = 0;
    const Declarers* declarers_ = nullptr;
    unsigned long drops_ = 0;
};
