// Type-checked reading of the members that results records hold: a stored object of the wrong class, a
// member owned twice in one file or a list holding something else fails the reader ("corrupted file")
// instead of being used, so a corrupt record can never be freed twice or read through the wrong class.
#pragma once

#include <unordered_set>
#include <vector>

#include "u_Array.h"
#include "u_HashTable.h"
#include "u_ObjectInput.h"

// While a scope is active on a thread, every owned member read must be a different object, and no object
// may be owned while its own body is still being read (so the top object of a read, and any object that
// would come to own itself, fails the reader). Results files are read inside one (JB::readFile,
// JBTestCases::readFile, JBC::read). As the observer of the reader it also learns every object the read
// makes, so that a failed read can release them.
class JBReadScope : public u_ReadObserver {
public:
    // With ownGraphOnly set, only objects this scope's reads made may be owned (texts aside): a reader that
    // hands out several graphs (a connection) must not let a later graph own an object of an earlier one,
    // which its receiver already owns.
    explicit JBReadScope(bool ownGraphOnly = false);
    ~JBReadScope() override;
    JBReadScope(const JBReadScope&) = delete;
    JBReadScope& operator=(const JBReadScope&) = delete;
    // False when the object was already claimed, or is still being read, in the active scope; true outside
    // a scope.
    static bool claim(const u_Object* object);
    // Gives back a claim whose owner will not keep the object after all.
    static void unclaim(const u_Object* object);
    void bodyBegins(u_Object* object) override;
    void bodyEnds(u_Object* object) override;
    // Destroys what the reads of this scope made: every object no other made object owns is destroyed, and
    // the owned ones go with their owners. For a read that failed; afterwards nothing made is left.
    void releaseMade();
    // For a read that succeeded: what it made that no owned member holds, besides the top object itself,
    // goes with the top object (jbReleaseExtras) when it is of a class read as whole files (JB, JBTestCases,
    // JBC), which release them when destroyed. For any other top object they go to the JBPlainGraphExtras
    // that is active, if any; otherwise they stay where they are.
    void giveExtrasTo(u_Object* top);

private:
    JBReadScope* _outer;
    bool _ownGraphOnly;
    std::unordered_set<const u_Object*> _claimed;
    std::unordered_set<const u_Object*> _madeSet;
    std::unordered_set<const u_Object*> _reading;
    std::vector<u_Object*> _made;
};

// The objects that the read of a record made and that its members only refer to (calling sequences,
// failures of explicit test cases, named objects, settings kept in a record, ...) belong to the record
// read: its destructor calls this to destroy them. Nothing happens for a record that was not read.
void jbReleaseExtras(const u_Object* record);

// Fails the reader as a corrupted file; always returns null.
std::nullptr_t jbCorrupted(u_ObjectInput* in);

// The next object when it is null or a T; otherwise the reader fails and the result is null.
template <class T> T* jbReadReference(u_ObjectInput* in)
{
    u_Object* object = in->readObject();
    if (object == nullptr)
        return nullptr;
    if (object->code() != T::CLASS_CODE && !object->instanceof (T::CLASS_CODE))
        return jbCorrupted(in);
    return static_cast<T*>(object);
}

// The same for a member the reading object owns: it must not be owned by another member of the file.
template <class T> T* jbReadOwned(u_ObjectInput* in)
{
    T* object = jbReadReference<T>(in);
    if (object != nullptr && !JBReadScope::claim(object))
        return jbCorrupted(in);
    return object;
}

// An owned u_Array whose members are all non-null objects of class code memberCode (or u_Strings when
// memberCode is U_CODE_STRING); ownedMembers claims the members too.
u_Array* jbReadArray(u_ObjectInput* in, int memberCode, bool ownedMembers);

// An owned u_Array of any members (null allowed) of which every one but a u_String is owned too.
u_Array* jbReadOwnedList(u_ObjectInput* in);

// An owned text-keyed u_HashTable whose values are all objects of class code valueCode; ownedValues claims
// the values too.
u_HashTable* jbReadTable(u_ObjectInput* in, int valueCode, bool ownedValues);

// Reads one graph whose top object the caller takes as its own (the read guard of u_ObjectInput, installed
// at start-up): inside a read scope in which only the objects this read makes may be owned. A graph that
// breaks the ownership rules fails the reader ("corrupted file"); a failed read, or one that raises,
// releases every object it made and returns null (or passes the error on). What else the read made goes as
// giveExtrasTo says.
u_Object* jbReadOwnedGraph(u_ObjectInput* in);

// While one lives, the reads of graphs whose top object is not a record (a plain array or table, whose
// members it only refers to) hand it the objects they made besides the top object; it destroys them when it
// goes, so a reader that destroys each top object it received, then this, frees every object its reads
// made. Without one those objects have no owner: a graph handed to a JVM is freed through its handle, which
// knows its top object only, so a table of them keyed by top object would outlive the object it names.
// One is active at a time, for the whole process (tests and fuzz targets).
class JBPlainGraphExtras {
public:
    JBPlainGraphExtras();
    ~JBPlainGraphExtras();
    JBPlainGraphExtras(const JBPlainGraphExtras&) = delete;
    JBPlainGraphExtras& operator=(const JBPlainGraphExtras&) = delete;
    void take(std::vector<u_Object*>& extras);

private:
    std::vector<u_Object*> _extras;
};

// Reads the one object of the object file (or, with container set, of the test-case chunk of the
// test-parameters file) at path inside a read scope. Null when there is no file; null with the reader's
// error text in *reason when the file cannot be read or holds no object of class code wantedCode.
u_Object* jbReadOneObject(const char* path, bool container, int wantedCode, const char** reason);
