// The root u_Object: default operations, the factory hook, prototype registration, cloning through copy
// constructors, the object dump, zero-filling allocation; and u_Field.
#include "u_Object.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "u_Array.h"
#include "u_Error.h"
#include "u_Handles.h"
#include "u_IdentityTable.h"
#include "u_HashTable.h"
#include "u_Heap.h"
#include "u_Output.h"
#include "u_String.h"

namespace {

// Gives every class its default operations and the shared machinery for creating, cloning and
// dumping objects. Registrations collect in a list, and registerPrototypes later runs them in
// order of class code. Cloning and dumping both walk the u_Field list from getFields, which reads
// and writes members by byte offset, and both use a pointer table to cope with shared or cyclic
// references. Only the class registry is guarded by a mutex; the factory and the two tables are
// plain globals.
u_Object::Factory factory = nullptr;
// Maps originals to their copies and outlives a single clone call, until cloneReset replaces it.
u_HashTable* cloneTable = nullptr;
u_HashTable* showObjectTable = nullptr;

struct ClassEntry {
    int code;
    void (*registerPrototypes)();
};

// The list is created on first use, so registrations made by static objects in other source files
// find it ready whatever the initialization order.
std::vector<ClassEntry>& classRegistry()
{
    static std::vector<ClassEntry> entries;
    return entries;
}

std::mutex& classRegistryMutex()
{
    static std::mutex mutex;
    return mutex;
}

void showObjectNamed(u_Object* object, const char* name);

}  // namespace

u_Object* u_Object::_self = nullptr;

int u_Object::code() const { return U_CODE_OBJECT; }

const char* u_Object::name() const { return "u_Object"; }

bool u_Object:: instanceof (int wanted) const { return code() == wanted; }

int u_Object::getSizeof() const { return static_cast<int>(sizeof(u_Object)); }

int u_Object::objectVersion() const { return 0; }

int u_Object::basicTypesOffset()
{
    U_NYI(nullptr);
    return 0;
}

// Derived parts are already destroyed here, so virtual calls on this object would reach only the
// u_Object versions.
u_Object::~u_Object()
{
    u_Handles::objectDestroyed(this);
    u_IdentityTable::objectDestroyed(this);
}

void u_Object::show() { show(stdout); }

// The text is passed as an argument, not as the format, so percent signs in it print literally.
// Overriding shows() is enough to change what the default show prints.
void u_Object::show(FILE* stream) { _u_fprintf(stream, "%s", shows()); }

const char* u_Object::shows() { return name(); }

void u_Object::writeExternal(u_ObjectOutput* out) { U_NYI(name()); }

void u_Object::readExternal(u_ObjectInput* in) { U_NYI(name()); }

void u_Object::readExternal(u_ObjectInput* in, int version)
{
    // Version 0 goes to the reader without a version. Any other number sets an error on the input,
    // so a class with a newer format must override this method.
    if (version == 0) {
        readExternal(in);
        return;
    }
    _u_objectInputSetError(in, u_String::printf("need readExternal (..., int version_read) for %s", name()));
}

void u_Object::cloneFields(u_Object* target, u_Object* context)
{
    u_Array* fields = getFields();
    if (!fields)
        return;  // no field list: the copy constructor already copied what the class holds
    for (int i = 0; i < fields->size(); ++i) {
        auto* field = static_cast<u_Field*>(fields->at(i));
        switch (field->getType()) {
        case u_Type::Int: field->setInt(target, field->getInt(this)); break;
        // The copy constructor may have left the target pointing at the source's child; this
        // replaces that pointer with the child's own copy.
        case u_Type::Object: field->setObject(target, clone(field->getObject(this), nullptr)); break;
        default: U_NYI(field->getName());
        }
    }
}

u_Array* u_Object::getFields()
{
    U_NYI(name());
    _u_trap();
    return nullptr;
}

void u_Object::update(u_Object* subject) { U_NYI(name()); }

void* u_Object::toJava(void* env)
{
    U_NYI(name());
    return nullptr;
}

u_Object* u_Object::copyObject() const
{
    // Copying a derived object here would slice it down to a u_Object, so any other class code is
    // reported and gives null.
    if (code() != U_CODE_OBJECT) {
        U_NYI(name());
        return nullptr;
    }
    return new u_Object(*this);
}

const char* u_Object::shows(u_Object* object) { return object ? object->shows() : "(*0)"; }

u_Object* u_Object::make(int code) { return factory ? factory(code) : nullptr; }

void u_Object::set_make(Factory newFactory) { factory = newFactory; }

u_Object::Factory u_Object::getFactory() { return factory; }

// Climbs one class per call by asking the base prototype the same question, until the code
// matches, the root is reached or no base is given.
bool u_Object::walkInstanceof(int objectCode, int wanted, const u_Object* base)
{
    if (objectCode == wanted)
        return true;
    if (objectCode == U_CODE_OBJECT || !base)
        return false;
    return base->instanceof (wanted);
}

u_ClassRegistration::u_ClassRegistration(int code, void (*registerPrototypes)())
{
    std::lock_guard<std::mutex> lock(classRegistryMutex());
    classRegistry().push_back({code, registerPrototypes});
}

void u_Object::registerPrototypes()
{
    // Without a factory make returns null, and _self then keeps its value.
    if (u_Object* self = make(U_CODE_OBJECT))
        _self = self;
    std::vector<ClassEntry> entries;
    {
        // The list is copied so that the hooks run without the lock. A hook that registered
        // another class would otherwise block on the mutex its own thread holds; such a late entry
        // is not part of this pass.
        std::lock_guard<std::mutex> lock(classRegistryMutex());
        entries = classRegistry();
    }
    // Sorting by code makes the order independent of static initialization; entries with equal
    // codes keep their registration order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ClassEntry& a, const ClassEntry& b) { return a.code < b.code; });
    for (const ClassEntry& entry : entries)
        entry.registerPrototypes();
}

u_Object* u_Object::clone(u_Object* object, u_Object* context)
{
    if (!object)
        return nullptr;
    if (!cloneTable)
        cloneReset();
    // An object reached twice yields the same copy, so sharing is preserved. This also holds
    // across calls until cloneReset.
    if (u_Object* earlier = cloneTable->get(object))
        return earlier;
    u_Object* copy = object->copyObject();
    if (!copy)
        return nullptr;
    // The pair must be stored before the fields are cloned. If A refers to B and B back to A,
    // cloning B then finds A's copy instead of recursing forever.
    cloneTable->put(object, copy);
    object->cloneFields(copy, context);
    return copy;
}

void u_Object::cloneReset()
{
    delete cloneTable;
    cloneTable = new u_HashTable(u_HashTable::POINTER_KEYS);
}

void u_Object::showObject(u_Object* object)
{
    // Each dump starts with an empty table, so objects shown by an earlier dump are expanded
    // again.
    showObjectTable = new u_HashTable(u_HashTable::POINTER_KEYS);
    showObjectNamed(object, "");
    delete showObjectTable;
    showObjectTable = nullptr;
}

namespace {

void showObjectNamed(u_Object* object, const char* name)
{
    o_printf("\t%s = 0x%jx (%s)", name, static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(object)),
             object ? object->name() : "null");
    // The heading is already printed, so a null or an object shown before ends with a dot and is
    // not expanded. This is what stops a cycle.
    if (!object || showObjectTable->get(object)) {
        o_printf(".\n");
        return;
    }
    showObjectTable->put(object, object);
    u_Array* fields = object->getFields();
    indent_push();
    for (int i = 0; fields && i < fields->size(); ++i) {
        auto* field = static_cast<u_Field*>(fields->at(i));
        switch (field->getType()) {
        case u_Type::Int: o_printf("\t%s = %d\n", field->getName(), field->getInt(object)); break;
        case u_Type::Object: showObjectNamed(field->getObject(object), field->getName()); break;
        default: U_NYI(field->getName());
        }
    }
    indent_pop();
}

}  // namespace

// Throws instead of returning null, as operator new must. The memory goes back through plain_free
// in both delete forms below.
void* u_Object::operator new(std::size_t size)
{
    void* p = malloc_clean(size);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* u_Object::operator new[](std::size_t size) { return operator new(size); }

void u_Object::operator delete(void* p) noexcept { plain_free(p); }

void u_Object::operator delete[](void* p) noexcept { plain_free(p); }

// A field is kept as the distance between a member and its object, measured on one sample. A
// member 16 bytes into the sample is then found 16 bytes into any object of that class.
U_OBJECT_IMPL(u_Field, u_Object)

u_Field::u_Field(const char* name, void* field, void* object, u_Type::Type type)
    : _name(u_String::unique(name)), _offset(static_cast<const char*>(field) - static_cast<const char*>(object)),
      _type(type)
{ }

int u_Field::getInt(u_Object* object)
{
    // A type mismatch or a null object gives 0, so this result alone does not prove that a zero
    // was stored.
    if (!U_ASSERT(_type == u_Type::Int) || !object)
        return 0;
    std::int32_t value;
    std::memcpy(&value, reinterpret_cast<const char*>(object) + _offset, sizeof value);
    return value;
}

void u_Field::setInt(u_Object* object, int value)
{
    if (!U_ASSERT(_type == u_Type::Int) || !object)
        return;
    auto stored = static_cast<std::int32_t>(value);
    std::memcpy(reinterpret_cast<char*>(object) + _offset, &stored, sizeof stored);
}

u_Object* u_Field::getObject(u_Object* object)
{
    if (!U_ASSERT(_type == u_Type::Object) || !object)
        return nullptr;
    u_Object* value;
    std::memcpy(&value, reinterpret_cast<const char*>(object) + _offset, sizeof value);
    return value;
}

void u_Field::setObject(u_Object* object, u_Object* value)
{
    if (!U_ASSERT(_type == u_Type::Object) || !object)
        return;
    // Stores just the pointer; the object referred to before is not released.
    std::memcpy(reinterpret_cast<char*>(object) + _offset, &value, sizeof value);
}
