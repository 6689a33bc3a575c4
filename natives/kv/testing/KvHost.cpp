// The test host of libqlakvnative.
#include "KvHost.h"

#include "u_Error.h"

#include <dlfcn.h>

// Opens the natives library once, on the first call of instance(), and turns names into callable
// addresses for tests. stack() and entry() take their address from require(), which reports an
// absent export through _u_error, while symbol() answers null for it. Operands travel in a Slots
// that the test fills with pushInt and pushRef before the call.
KvHost& KvHost::instance()
{
    static KvHost host;
    return host;
}

KvHost::KvHost() : _library(dlopen(BM_KVNATIVE, RTLD_NOW | RTLD_GLOBAL))
{
    if (!_library)
        _u_error("cannot load %s: %s", BM_KVNATIVE, dlerror());
}

void* KvHost::symbol(const std::string& name) const { return dlsym(_library, name.c_str()); }

void* KvHost::require(const std::string& name) const
{
    void* address = symbol(name);
    if (!address)
        _u_error("libqlakvnative exports no %s", name.c_str());
    return address;
}

jint KvHost::stack(const std::string& name, Slots* slots) const
{
    using Native = jint(JNICALL*)(JNIEnv*, jclass, Slots*);
    auto native = reinterpret_cast<Native>(require("Java_" + name));
    return native(standin::env(), nullptr, slots);
}

int KvHost::entry(const std::string& name, Slots* slots) const
{
    using Entry = int (*)(Slots*);
    // Itanium mangling puts its length before each name, so entry "SE_x" becomes
    // _ZN2KV4SE_xEP5Slots.
    std::string mangled = "_ZN2KV" + std::to_string(name.size()) + name + "EP5Slots";
    return reinterpret_cast<Entry>(require(mangled))(slots);
}

void pushInt(Slots* slots, jint v, Expr* e)
{
    // Value and expression must go to the same index, so top moves only after both are stored.
    slots->store_int(slots->top, v);
    slots->setExpr(slots->top, e);
    ++slots->top;
}

void pushRef(Slots* slots, Object* o, Expr* e)
{
    slots->store_ref(slots->top, o);
    slots->setExpr(slots->top, e);
    ++slots->top;
}

jclass classRef(Class* c) { return reinterpret_cast<jclass>(static_cast<Object*>(c)); }
jobject objectRef(Object* o) { return reinterpret_cast<jobject>(o); }
