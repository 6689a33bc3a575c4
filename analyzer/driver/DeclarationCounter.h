// The declaration counts of the run's summary, and the walk that gathers them from a resolved tree.
#pragma once

class Node;

// The eleven declaration counts of the summary message, in its key order. Methods and fields are
// counted apart by static or not, each with its final ones.
struct DeclarationCounts {
    long classes = 0;  // named classes: top-level, member and local (not anonymous)
    long finalClasses = 0;
    long interfaces = 0;
    long methods = 0;  // methods that are not static (constructors are not methods)
    long finalMethods = 0;
    long staticMethods = 0;
    long staticFinalMethods = 0;
    long fields = 0;  // instance fields
    long finalFields = 0;
    long staticFields = 0;  // static fields, an interface's fields among them
    long staticFinalFields = 0;

    DeclarationCounts& operator+=(const DeclarationCounts& other);
    bool operator==(const DeclarationCounts&) const = default;
};

// Adds the declarations of the tree below top (a compilation unit's top-level list) to counts: each
// named class and interface with the fields and methods declared in its body. A field of an interface
// is static and final whatever its modifiers say. The members of anonymous classes are not counted.
void countDeclarations(Node* top, DeclarationCounts& counts);
