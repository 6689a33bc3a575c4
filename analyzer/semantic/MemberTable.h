// MemberTable: what each class or interface has as members of a name, its own and the ones it inherits
// (never those of the classes around it), for source types and class files alike. Each answer is worked
// out once per type and name from the answers of the type's super types, so that a question asked at every
// use of a name costs a hash look-up, and a chain of n super types is walked once, not once per use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

class FieldDecl;
class Identifier;
class Node;
class UserType;

class MemberTable {
public:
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
    // reads what is loaded; a yes is kept with the table.
    bool hierarchyRead(UserType* type);

    // Times the table was dropped because a class hierarchy or member list changed (for tests).
    unsigned long drops() const { return drops_; }
    size_t size() const { return entries_.size(); }

private:
    enum Kind : uint8_t { FieldKind = 0, TypeKind = 1 };
    struct Key {
        const void* type;
        const void* id;
        Kind kind;
        bool operator==(const Key& other) const { return type == other.type && id == other.id && kind == other.kind; }
    };
    struct KeyHash {
        size_t operator()(const Key& key) const
        {
            return (std::hash<const void*>()(key.type) * 31 + std::hash<const void*>()(key.id)) * 2 + key.kind;
        }
    };
    struct Entry {
        Node* node = nullptr;
        bool busy = true;  // being worked out: a cycle of super types in broken input meets it
    };
    // Drops every answer when a hierarchy or member list changed since they were worked out.
    void checkEpoch();
    Node* answer(UserType* type, const Identifier* id, Kind kind);
    // What a class file (or any type that is no source class or interface) has: its own lookup's answer.
    Node* classFileAnswer(UserType* type, const Identifier* id, Kind kind);
    // The type's own member of the kind named id; null when none.
    static Node* ownMember(UserType* type, const Identifier* id, Kind kind);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<const void*, bool> read_;  // types whose hierarchy is read (true), or on the walk (false)
    unsigned long epoch_ = 0;
    unsigned long drops_ = 0;
};
