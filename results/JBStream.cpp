// The ownership scope and the checked list reader of JBStream.h.
#include "JBStream.h"

#include <cstring>
#include <string>

#include "LibTUtil.h"
#include "u_Error.h"
#include "u_String.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace {
thread_local JBReadScope* active = nullptr;

// Record read -> the objects its read made that its members only refer to. Records of different threads
// share the table.
std::mutex extrasLock;
std::unordered_map<const u_Object*, std::vector<u_Object*>>& extrasTable()
{
    static auto* table = new std::unordered_map<const u_Object*, std::vector<u_Object*>>();
    return *table;
}

// The collector of plain graphs' extras, if one is active; read and written under extrasLock.
JBPlainGraphExtras* activeExtras = nullptr;

bool isText(const u_Object* object) { return object->code() == U_CODE_STRING; }

// The records read as whole files; their destructors release what their read made besides them.
bool readAsWholeFile(u_Object* object)
{
    if (object->instanceof (JB_CODE_JB) || object->instanceof (JB_CODE_TEST_CASES))
        return true;
    return object->instanceof (JB_CODE_JBC);
}

}  // namespace

JBReadScope::JBReadScope(bool ownGraphOnly) : _outer(active), _ownGraphOnly(ownGraphOnly) { active = this; }

JBReadScope::~JBReadScope() { active = _outer; }

bool JBReadScope::claim(const u_Object* object)
{
    if (active == nullptr)
        return true;
    if (active->_reading.count(object) != 0)
        return false;
    if (active->_ownGraphOnly && active->_madeSet.count(object) == 0 && !isText(object))
        return false;
    return active->_claimed.insert(object).second;
}

void JBReadScope::unclaim(const u_Object* object)
{
    if (active != nullptr)
        active->_claimed.erase(object);
}

void JBReadScope::bodyBegins(u_Object* object)
{
    _made.push_back(object);
    _madeSet.insert(object);
    _reading.insert(object);
}

void JBReadScope::bodyEnds(u_Object* object) { _reading.erase(object); }

// Ownership among the objects read is a forest: an object is claimed only after its body is read, and
// only by an object whose body is still being read, so no claim closes a cycle. Destroying the unclaimed
// roots therefore destroys every made object exactly once, through the owners' destructors.
void JBReadScope::releaseMade()
{
    std::vector<u_Object*> roots;
    for (u_Object* object : _made)
        if (_claimed.count(object) == 0)
            roots.push_back(object);
    _made.clear();
    _madeSet.clear();
    _claimed.clear();
    _reading.clear();
    for (u_Object* object : roots)
        delete object;
}

std::nullptr_t jbCorrupted(u_ObjectInput* in)
{
    in->setError("corrupted file");
    return nullptr;
}

void JBReadScope::giveExtrasTo(u_Object* top)
{
    std::vector<u_Object*> extras;
    for (u_Object* object : _made)
        if (object != top && _claimed.count(object) == 0)
            extras.push_back(object);
    _made.clear();
    if (extras.empty())
        return;
    std::lock_guard<std::mutex> lock(extrasLock);
    if (readAsWholeFile(top))
        extrasTable()[top] = std::move(extras);
    else if (activeExtras != nullptr)
        activeExtras->take(extras);
}

JBPlainGraphExtras::JBPlainGraphExtras()
{
    std::lock_guard<std::mutex> lock(extrasLock);
    if (activeExtras != nullptr)
        _u_error("%s", "JBPlainGraphExtras: another one is active");
    activeExtras = this;
}

JBPlainGraphExtras::~JBPlainGraphExtras()
{
    {
        std::lock_guard<std::mutex> lock(extrasLock);
        activeExtras = nullptr;
    }
    for (u_Object* object : _extras)
        delete object;
}

// Called under extrasLock.
void JBPlainGraphExtras::take(std::vector<u_Object*>& extras)
{
    _extras.insert(_extras.end(), extras.begin(), extras.end());
    extras.clear();
}

void jbReleaseExtras(const u_Object* record)
{
    std::vector<u_Object*> extras;
    {
        std::lock_guard<std::mutex> lock(extrasLock);
        auto found = extrasTable().find(record);
        if (found == extrasTable().end())
            return;
        extras = std::move(found->second);
        extrasTable().erase(found);
    }
    for (u_Object* object : extras)
        delete object;
}

namespace {

// Gives back the claims of a list that fails part way, so that its members go with the failed read.
std::nullptr_t dropClaims(u_ObjectInput* in, const u_Object* container, const std::vector<const u_Object*>& members)
{
    for (const u_Object* member : members)
        JBReadScope::unclaim(member);
    JBReadScope::unclaim(container);
    return jbCorrupted(in);
}

bool isA(const u_Object* object, int code)
{
    return object->code() == code || const_cast<u_Object*>(object)->instanceof (code);
}

}  // namespace

u_Array* jbReadArray(u_ObjectInput* in, int memberCode, bool ownedMembers)
{
    u_Array* array = jbReadOwned<u_Array>(in);
    if (array == nullptr)
        return nullptr;
    std::vector<const u_Object*> claimed;
    for (int i = 0; i < array->size(); ++i) {
        u_Object* member = array->at(i);
        if (member == nullptr || !isA(member, memberCode))
            return dropClaims(in, array, claimed);
        if (ownedMembers) {
            if (!JBReadScope::claim(member))
                return dropClaims(in, array, claimed);
            claimed.push_back(member);
        }
    }
    return array;
}

u_Array* jbReadOwnedList(u_ObjectInput* in)
{
    u_Array* array = jbReadOwned<u_Array>(in);
    if (array == nullptr)
        return nullptr;
    std::vector<const u_Object*> claimed;
    for (int i = 0; i < array->size(); ++i) {
        u_Object* member = array->at(i);
        if (member == nullptr || isA(member, U_CODE_STRING))
            continue;
        if (!JBReadScope::claim(member))
            return dropClaims(in, array, claimed);
        claimed.push_back(member);
    }
    return array;
}

u_HashTable* jbReadTable(u_ObjectInput* in, int valueCode, bool ownedValues)
{
    u_HashTable* table = jbReadOwned<u_HashTable>(in);
    if (table == nullptr)
        return nullptr;
    std::vector<const u_Object*> claimed;
    if (!table->isTextKeyed())
        return dropClaims(in, table, claimed);
    std::unique_ptr<u_Enumeration> values(table->elements());
    while (values->hasMoreElements()) {
        auto* value = static_cast<u_Object*>(values->nextElement());
        if (value == nullptr || !isA(value, valueCode))
            return dropClaims(in, table, claimed);
        if (ownedValues) {
            if (!JBReadScope::claim(value))
                return dropClaims(in, table, claimed);
            claimed.push_back(value);
        }
    }
    return table;
}

u_Object* jbReadOwnedGraph(u_ObjectInput* in)
{
    JBReadScope scope(true);
    u_ReadObserver* outer = in->observer();
    in->setObserver(&scope);
    u_Object* object = nullptr;
    try {
        object = in->readObject();
    } catch (...) {
        in->setObserver(outer);
        scope.releaseMade();
        throw;
    }
    in->setObserver(outer);
    if (in->error()) {
        scope.releaseMade();
        return nullptr;
    }
    if (object != nullptr)
        scope.giveExtrasTo(object);
    return object;
}

u_Object* jbReadOneObject(const char* path, bool container, int wantedCode, const char** reason)
{
    *reason = nullptr;
    JBReadScope scope;
    std::unique_ptr<u_ObjectInput> in;
    u_Object* object = nullptr;
    try {
        in.reset(u_ObjectInput::make(path, container));
        if (!in)
            return nullptr;
        in->setObserver(&scope);
        object = in->readObject();
    } catch (const u_Error& error) {
        // A file the stream layer cannot open or decode, or a class code nothing makes.
        std::string text = error.getMessage() ? error.getMessage() : "corrupted file";
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        *reason = u_String::unique(text.c_str());
        scope.releaseMade();
        return nullptr;
    }
    if (!in->error() && (object == nullptr || !object->instanceof (wantedCode)))
        jbCorrupted(in.get());
    if (in->error()) {
        *reason = in->getErrorMessage() ? in->getErrorMessage() : in->strerror();
        in->clearErr();  // closing the reader must not remove the file
        scope.releaseMade();
        return nullptr;
    }
    scope.giveExtrasTo(object);
    return object;
}
