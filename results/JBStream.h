// Type-checked reading of the members that results records hold: a stored object of the wrong class, a
// member owned twice in one file or a list holding something else fails the reader ("corrupted file")
// instead of being used, so a corrupt record can never be freed twice or read through the wrong class.
#pragma once

#include "u_Array.h"
#include "u_HashTable.h"
#include "u_ObjectInput.h"

// While a scope is active on a thread, every owned member read must be a different object; results files
// are read inside one (JB::readFile, JBTestCases::readFile, JBC::read).
class JBReadScope {
 public:
  JBReadScope();
  ~JBReadScope();
  JBReadScope(const JBReadScope&) = delete;
  JBReadScope& operator=(const JBReadScope&) = delete;
  // False when the object was already claimed in the active scope; true outside a scope.
  static bool claim(const u_Object* object);
};

// Fails the reader as a corrupted file; always returns null.
std::nullptr_t jbCorrupted(u_ObjectInput* in);

// The next object when it is null or a T; otherwise the reader fails and the result is null.
template <class T>
T* jbReadReference(u_ObjectInput* in) {
  u_Object* object = in->readObject();
  if (object == nullptr) return nullptr;
  if (object->code() != T::CLASS_CODE && !object->instanceof(T::CLASS_CODE)) return jbCorrupted(in);
  return static_cast<T*>(object);
}

// The same for a member the reading object owns: it must not be owned by another member of the file.
template <class T>
T* jbReadOwned(u_ObjectInput* in) {
  T* object = jbReadReference<T>(in);
  if (object != nullptr && !JBReadScope::claim(object)) return jbCorrupted(in);
  return object;
}

// An owned u_Array whose members are all non-null objects of class code memberCode (or u_Strings when
// memberCode is U_CODE_STRING); ownedMembers claims the members too.
u_Array* jbReadArray(u_ObjectInput* in, int memberCode, bool ownedMembers);

// An owned text-keyed u_HashTable whose values are all objects of class code valueCode; ownedValues claims
// the values too.
u_HashTable* jbReadTable(u_ObjectInput* in, int valueCode, bool ownedValues);

// Reads the one object of the object file (or, with container set, of the test-case chunk of the
// test-parameters file) at path inside a read scope. Null when there is no file; null with the reader's
// error text in *reason when the file cannot be read or holds no object of class code wantedCode.
u_Object* jbReadOneObject(const char* path, bool container, int wantedCode, const char** reason);
