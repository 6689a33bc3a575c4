// What a host tells the engine about its vocabulary: node properties with their kinds and accessors, and the
// rows of the node-word table. A node is an opaque pointer; every question about one goes to the host.
#pragma once

class ChoiceComponent;
class Enumeration;

// The kind of a property's value, which fixes its accessor's signature.
enum PropertyKind {
    BooleanKind = 0,   // bool (void* node)
    NumberKind = 1,    // double (void* node, bool& valid)
    TextKind = 2,      // const char* (void* node)
    WideTextKind = 3,  // const wchar_t* (void* node)
    NodeKind = 4,      // void* (void* node)
    NodesKind = 5,     // Enumeration* (void* node); the caller owns the enumeration
    ChoiceKind = 6,    // bool (ChoiceComponent* choice, void* node)
    PseudoKind = 7,    // the engine's own properties; no accessor
};

typedef void (*GenericAccessor)();
typedef bool (*BooleanAccessor)(void* node);
typedef double (*NumberAccessor)(void* node, bool& valid);
typedef const char* (*TextAccessor)(void* node);
typedef const wchar_t* (*WideTextAccessor)(void* node);
typedef void* (*NodeAccessor)(void* node);
typedef Enumeration* (*EnumerationAccessor)(void* node);
typedef bool (*ChoiceAccessor)(ChoiceComponent* choice, void* node);

// One node property. Host records belong to the host; the engine's pseudo-properties belong to nobody.
struct Property {
    const char* name;
    int kind;
    GenericAccessor accessor;

    Property(const char* name, int kind, GenericAccessor accessor = nullptr)
        : name(name), kind(kind), accessor(accessor)
    { }
    Property(const char* name, BooleanAccessor a) : Property(name, BooleanKind, generic(a)) { }
    Property(const char* name, NumberAccessor a) : Property(name, NumberKind, generic(a)) { }
    Property(const char* name, TextAccessor a) : Property(name, TextKind, generic(a)) { }
    Property(const char* name, WideTextAccessor a) : Property(name, WideTextKind, generic(a)) { }
    Property(const char* name, NodeAccessor a) : Property(name, NodeKind, generic(a)) { }
    Property(const char* name, EnumerationAccessor a) : Property(name, NodesKind, generic(a)) { }
    Property(const char* name, ChoiceAccessor a) : Property(name, ChoiceKind, generic(a)) { }

    // The accessor in its kind's signature; null when the property is of another kind or has none.
    BooleanAccessor booleanAccessor() const { return typed<BooleanAccessor>(BooleanKind); }
    NumberAccessor numberAccessor() const { return typed<NumberAccessor>(NumberKind); }
    TextAccessor textAccessor() const { return typed<TextAccessor>(TextKind); }
    WideTextAccessor wideTextAccessor() const { return typed<WideTextAccessor>(WideTextKind); }
    NodeAccessor nodeAccessor() const { return typed<NodeAccessor>(NodeKind); }
    EnumerationAccessor enumerationAccessor() const { return typed<EnumerationAccessor>(NodesKind); }
    ChoiceAccessor choiceAccessor() const { return typed<ChoiceAccessor>(ChoiceKind); }

private:
    template <typename F> static GenericAccessor generic(F f) { return reinterpret_cast<GenericAccessor>(f); }
    template <typename F> F typed(int wanted) const { return kind == wanted ? reinterpret_cast<F>(accessor) : nullptr; }
};

// One row of the host's node-word table; the table is sorted ascending by word (strcmp).
struct NodeLookup {
    const char* word;
    // 0 or more: the one node kind of the word; -1: the kinds in codes, narrowed by filter; -2: a category
    // of kinds that other words also name; -3: the row "zzz" listing the kinds no word is meant to reach.
    int code;
    const int* codes;            // kinds ended by -1; null for a code of 0 or more
    bool (*filter)(void* node);  // optional
};
