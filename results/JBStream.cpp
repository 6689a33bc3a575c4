// The ownership scope and the checked list reader of JBStream.h.
#include "JBStream.h"

#include <cstring>
#include <string>

#include "u_Error.h"
#include "u_String.h"

#include <memory>
#include <unordered_set>

namespace {
thread_local std::unordered_set<const u_Object*>* claimed = nullptr;
thread_local int depth = 0;
}  // namespace

JBReadScope::JBReadScope() {
  if (depth++ == 0) claimed = new std::unordered_set<const u_Object*>();
}

JBReadScope::~JBReadScope() {
  if (--depth == 0) {
    delete claimed;
    claimed = nullptr;
  }
}

bool JBReadScope::claim(const u_Object* object) {
  return claimed == nullptr || claimed->insert(object).second;
}

std::nullptr_t jbCorrupted(u_ObjectInput* in) {
  in->setError("corrupted file");
  return nullptr;
}

u_Array* jbReadArray(u_ObjectInput* in, int memberCode, bool ownedMembers) {
  u_Array* array = jbReadOwned<u_Array>(in);
  if (array == nullptr) return nullptr;
  for (int i = 0; i < array->size(); ++i) {
    u_Object* member = array->at(i);
    if (member == nullptr || (member->code() != memberCode && !member->instanceof(memberCode)))
      return jbCorrupted(in);
    if (ownedMembers && !JBReadScope::claim(member)) return jbCorrupted(in);
  }
  return array;
}

u_HashTable* jbReadTable(u_ObjectInput* in, int valueCode, bool ownedValues) {
  u_HashTable* table = jbReadOwned<u_HashTable>(in);
  if (table == nullptr) return nullptr;
  if (!table->isTextKeyed()) return jbCorrupted(in);
  std::unique_ptr<u_Enumeration> values(table->elements());
  while (values->hasMoreElements()) {
    auto* value = static_cast<u_Object*>(values->nextElement());
    if (value == nullptr || (value->code() != valueCode && !value->instanceof(valueCode))) return jbCorrupted(in);
    if (ownedValues && !JBReadScope::claim(value)) return jbCorrupted(in);
  }
  return table;
}

u_Object* jbReadOneObject(const char* path, bool container, int wantedCode, const char** reason) {
  *reason = nullptr;
  JBReadScope scope;
  std::unique_ptr<u_ObjectInput> in;
  u_Object* object = nullptr;
  try {
    in.reset(u_ObjectInput::make(path, container));
    if (!in) return nullptr;
    object = in->readObject();
  } catch (const u_Error& error) {
    // A file the stream layer cannot open or decode, or a class code nothing makes.
    std::string text = error.getMessage() ? error.getMessage() : "corrupted file";
    while (!text.empty() && text.back() == '\n') text.pop_back();
    *reason = u_String::unique(text.c_str());
    return nullptr;
  }
  if (!in->error() && (object == nullptr || !object->instanceof(wantedCode))) jbCorrupted(in.get());
  if (in->error()) {
    *reason = in->getErrorMessage() ? in->getErrorMessage() : in->strerror();
    in->clearErr();  // closing the reader must not remove the file
    return nullptr;
  }
  return object;
}
