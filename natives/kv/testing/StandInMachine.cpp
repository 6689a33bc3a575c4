// The stand-in machine's objects, classes and outside services. Objects, classes and strings hold real
// data so that natives can read fields and texts; every service records its call with its operands and
// answers what the test scripted.
#include "StandIn.h"
#include "qlavm/Machine.h"

#include "u_String.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

using standin::answer;
using standin::answerPointer;
using standin::describe;
using standin::record;

namespace {

// Gives the natives under test a machine whose objects, classes and strings hold real fields and
// texts, while its services log their operands and hand back scripted answers. Classes are kept by
// name in one shared map and outlive a reset; other objects and the adopted expressions sit in a
// heap registry until collect() deletes them. Globals such as the current frame, the current
// thread and the flags are put back by resetMachine(), which a static initializer at the end runs
// once. Between tests, reset() collects first, then clears the log and the scripts, then restores
// those globals.
const char* intern(const char* text) { return text ? u_String::unique(text) : nullptr; }

// Guards the map below. classNamed() builds a Class while holding it, and that takes the heap's
// mutex too, so the order is this lock first; taking them the other way round could deadlock.
std::mutex classesMutex;
// The map is a local static so that it exists as soon as an initializer in any source asks for a
// class.
std::map<std::string, Class*>& classes()
{
    static std::map<std::string, Class*> value;
    return value;
}

// The class of that name, made on first use; machine classes live for the process.
Class* classNamed(const char* name)
{
    std::lock_guard<std::mutex> lock(classesMutex);
    // The subscript inserts a null entry for a new name, and the reference lets the assignment
    // below fill that same entry. The name becomes a std::string key, so it must not be null;
    // findClass() tests for that beforehand.
    Class*& c = classes()[name];
    if (!c)
        c = new Class(name);
    return c;
}

// The "value" field has to exist before the first String is built, because an object's slots are
// counted once, at construction. The findField() test keeps a second "value" out if a test has
// already added one.
Class* stringClass()
{
    static Class* c = [] {
        Class* s = classNamed("java/lang/String");
        if (!s->findField("value", "[C"))
            s->addField("value", "[C");
        return s;
    }();
    return c;
}

// Counts the class's own field list, not the slots it has as an object. A null class gives 0,
// which Slots turns into one slot.
int fieldCount(Class* c) { return c ? static_cast<int>(c->fields.size()) : 0; }

// The machine's heap: the objects alive (a destroyed object leaves it) and the expressions adopted.
struct Heap {
    // Guards both sets. It is not recursive, so no Object may be created or destroyed by a thread
    // that holds it.
    std::mutex mutex;
    // Classes are in here as well, since Class derives from Object; collect() has to pass over
    // them.
    std::unordered_set<Object*> objects;
    // Holds just the nodes handed to adopt(); what lies beneath them is found at collection time.
    std::unordered_set<Expr*> expressions;
};

Heap& heap()
{
    static Heap* value = new Heap();  // never destroyed: objects may still be destroyed at exit
    return *value;
}

// The expressions directly beneath e.
std::vector<Expr*> childrenOf(Expr* e)
{
    // The class code is tested before each static_cast. The type node counts as a child too, and a
    // bound may be null, so callers must cope with shared nodes and null entries. A node of some
    // other class is treated as a leaf.
    if (e->instanceof (ExprBinary::CLASS_CODE)) {
        auto* b = static_cast<ExprBinary*>(e);
        return {b->type, b->left, b->right};
    }
    if (e->instanceof (ExprUnary::CLASS_CODE)) {
        auto* u = static_cast<ExprUnary*>(e);
        return {u->type, u->operand};
    }
    if (e->instanceof (ExprSetInt::CLASS_CODE)) {
        auto* s = static_cast<ExprSetInt*>(e);
        return {s->type, s->lower, s->upper};
    }
    return {};
}

// e and everything beneath it, added to into.
void gather(Expr* e, std::unordered_set<Expr*>& into)
{
    // An explicit stack replaces recursion, so a deep expression cannot exhaust the call stack.
    std::vector<Expr*> pending{e};
    while (!pending.empty()) {
        Expr* next = pending.back();
        pending.pop_back();
        // A failed insert means the node was seen before. Skipping it lists a shared node once and
        // ends the walk even if nodes formed a cycle.
        if (next == nullptr || !into.insert(next).second)
            continue;
        for (Expr* child : childrenOf(next))
            pending.push_back(child);
    }
}

// The machine's constant nodes and what lies beneath them: never collected.
const std::unordered_set<Expr*>& constants()
{
    // Gathered once, at the first collection. The walk also takes in type nodes and interval
    // bounds, so that a constant set does not lose its bounds while the set itself stays.
    static const std::unordered_set<Expr*> value = [] {
        std::unordered_set<Expr*> nodes;
        for (Expr* e : {NODE_TypeInt, NODE_TypeRef, NODE_Expr_ANY_int, NODE_Expr_0_PINF_int, NODE_Expr_NEGATIVE_int,
                        NODE_Expr_PINF_int, NODE_Expr_MINF_int, NODE_null, NODE_nonnull})
            gather(e, nodes);
        return nodes;
    }();
    return value;
}

ClassLoader appLoader{"app"};
Class* testClass = nullptr;
Method* testMethod = nullptr;
Frame defaultFrame;
// Not owned: a frame given to setCurrentFrame() must live until it is replaced or resetMachine()
// points back to defaultFrame. The thread below follows the same rule and goes back to null.
Frame* currentFrame = nullptr;
Thread* currentThread = nullptr;

}  // namespace

int flag_sio, flag_module, flag_wbstubs, flag_applet, flag_report, flag_args, flag_nevents, flag_iter_num, flag_width,
    flag_height, flag_rtest, flag_symb;
const char* g_program_name = nullptr;
const char* g_classname = nullptr;
Utf8* Utf8_MAIN = new Utf8{"main"};
Utf8* Utf8_MAINSIG = new Utf8{"([Ljava/lang/String;)V"};
int Coverage::_newBytecodesCovered = 0;

namespace standin {

// Safe to repeat, and leaves the log, the scripts and the heap alone; reset() deals with those.
void resetMachine()
{
    flag_sio = flag_module = flag_wbstubs = flag_applet = flag_report = flag_args = flag_nevents = 0;
    flag_iter_num = flag_width = flag_height = flag_rtest = 0;
    // The one flag whose resting value is 1.
    flag_symb = 1;
    g_program_name = nullptr;
    g_classname = nullptr;
    Coverage::_newBytecodesCovered = 0;
    // Made once and then reused, so pointers to the class and method stay valid across resets. The
    // Method constructor lists itself in its class, so a new one each time would pile up
    // duplicates of "test".
    if (!testClass) {
        testClass = classNamed("Test");
        testClass->loader = &appLoader;
        testMethod = new Method(testClass, "test", "()V");
    }
    // The method is shared by all tests, so marks left by the previous one are taken off here.
    testMethod->symbolicCall = false;
    testMethod->symbolicCallClass = nullptr;
    // With this frame, Frame::current()->classLoader() goes from testMethod to testClass to
    // appLoader and yields the loader named "app".
    defaultFrame.method = testMethod;
    currentFrame = &defaultFrame;
    currentThread = nullptr;
}

// Hands e to the heap: the caller must not delete it, and it must come from new. Adopting a node
// twice is harmless because the set holds it once, and a machine constant may be adopted because
// collect() leaves constants out.
void adopt(Expr* e)
{
    if (e == nullptr)
        return;
    Heap& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.expressions.insert(e);
}

// Deletes the adopted expressions with all beneath them and every live object that is not a class.
// Pointers to these dangle afterwards, and no Object with automatic storage may be alive at the
// call, since it is registered like the others and would be deleted too.
void collect()
{
    std::unordered_set<Expr*> expressions;
    // A separate list is needed because ~Object erases from the heap's own set, which would upset
    // a loop running over it.
    std::vector<Object*> objects;
    {
        Heap& h = heap();
        std::lock_guard<std::mutex> lock(h.mutex);
        // All roots are gathered into one set, so a node reachable from two of them is deleted
        // once.
        for (Expr* e : h.expressions)
            gather(e, expressions);
        // Emptied while the lock is held; otherwise the next collection would walk nodes that are
        // already freed.
        h.expressions.clear();
        for (Object* o : h.objects)
            if (dynamic_cast<Class*>(o) == nullptr)
                objects.push_back(o);
    }
    // Has to come before the deletes: ordinary expressions reach shared nodes such as NODE_TypeInt
    // through their type, and those must survive.
    for (Expr* e : constants())
        expressions.erase(e);
    // The lock was released at the end of the block above. Deleting objects under it would
    // deadlock, as ~Object takes the same mutex.
    for (Expr* e : expressions)
        delete e;
    for (Object* o : objects)
        delete o;  // leaves the heap through ~Object
}

// Classes remain, with whatever fields and methods earlier tests added to them, so a test should
// not count on a class name being unused.
void reset()
{
    collect();
    clearLog();
    clearScripts();
    resetMachine();
}

// Looks a class up without making it, which lets a test ask whether some native has named it.
// Using find() matters, as a subscript would insert the entry.
Class* knownClass(const char* name)
{
    std::lock_guard<std::mutex> lock(classesMutex);
    auto it = classes().find(name ? name : "");
    return it == classes().end() ? nullptr : it->second;
}

void setCurrentFrame(Frame* frame) { currentFrame = frame; }
void setCurrentThread(Thread* thread) { currentThread = thread; }
Class* machineClass(const char* name) { return classNamed(name); }

}  // namespace standin

Field::Field(const char* n, const char* sig, int i) : name(intern(n)), signature(intern(sig)), index(i) { }

const char* Field::showsName(Object* o)
{
    record("Field::showsName(%s)", describe(o).c_str());
    return answerPointer<const char>("Field::showsName", "?");
}

// The number of slots is fixed here from the fields the class has now; a field added later gets no
// slot in this object. The object registers itself, so one made with new needs no delete:
// collect() will do it.
Object::Object(Class* c) : clazz(c), fields(new Slots(fieldCount(c)))
{
    Heap& h = heap();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.objects.insert(this);
}

// Leaves the registry first, so that an object destroyed early, or one going out of scope, is not
// deleted again by collect().
Object::~Object()
{
    {
        Heap& h = heap();
        std::lock_guard<std::mutex> lock(h.mutex);
        h.objects.erase(this);
    }
    delete fields;
}

// Prints to standard output instead of adding a record to the log.
void Object::show() { std::printf("%s\n", describe(this).c_str()); }

void Object::dropSymbolic() { record("Object::dropSymbolic(%s)", describe(this).c_str()); }

bool Object::explicitCtorUsed() { return explicitCtor; }

Object* Object::makeSymbolicThis(Class* type)
{
    record("Object::makeSymbolicThis(%s)", describe(type).c_str());
    return answerPointer<Object>("Object::makeSymbolicThis");
}

void Object::copySymbolicFieldsSlot(Object* a, Object* b)
{
    record("Object::copySymbolicFieldsSlot(%s, %s)", describe(a).c_str(), describe(b).c_str());
}

int Object::setDoNotGenerateCastExceptions(Object* o)
{
    record("Object::setDoNotGenerateCastExceptions(%s)", describe(o).c_str());
    return static_cast<int>(answer("Object::setDoNotGenerateCastExceptions"));
}

void Object::setDoNotUseStubs(Object* o, bool b)
{
    record("Object::setDoNotUseStubs(%s, %d)", describe(o).c_str(), b ? 1 : 0);
}

// Both flags are only logged: the object gets zeroed slots whatever they say. It belongs to the
// heap until the next collection.
Object* Object::make(Class* type, bool init, bool symbolic)
{
    record("Object::make(%s, %d, %d)", describe(type).c_str(), init ? 1 : 0, symbolic ? 1 : 0);
    return new Object(type);
}

// A class has no class of its own here. The constructor does not enter it in the name map;
// classNamed() does that, so a Class made directly cannot be found by name.
Class::Class(const char* n) : Object(nullptr), name(intern(n)) { }

// The index is the number of fields so far: the first gets 0, the second 1. It is also the field's
// slot in an object, so add fields before making objects of the class. A repeated name is not
// rejected.
Field* Class::addField(const char* n, const char* sig)
{
    auto* f = new Field(n, sig, static_cast<int>(fields.size()));
    fields.push_back(f);
    return f;
}

// Compares texts, and a null signature matches any. The first field added wins, and only this
// class's own list is searched.
Field* Class::findField(const char* n, const char* sig)
{
    for (Field* f : fields)
        if (std::strcmp(f->name, n) == 0 && (!sig || std::strcmp(f->signature, sig) == 0))
            return f;
    return nullptr;
}

// With a null signature an overloaded name yields the method that was created first.
Method* Class::findMethod(const char* n, const char* sig)
{
    for (Method* m : methods)
        if (std::strcmp(m->name, n) == 0 && (!sig || std::strcmp(m->signature, sig) == 0))
            return m;
    return nullptr;
}

void Class::uninitialize(Class* type) { record("Class::uninitialize(%s)", describe(type).c_str()); }

// The method lists itself in its class, so constructing it is enough for findMethod() to see it.
// The class keeps a plain pointer, so the method must live as long as the class is searched. A
// null class is allowed and leaves the method unlisted.
Method::Method(Class* c, const char* n, const char* sig) : clazz(c), name(intern(n)), signature(intern(sig))
{
    if (c)
        c->methods.push_back(this);
}

// The real characters are in text; the "value" slot gets a labelled object without character data,
// so that a native reading the field finds a reference there. The argument must not be null, which
// java_String() checks.
String::String(const char* t) : Object(stringClass()), text(intern(t))
{
    // A heap object in its own right: the collection frees it separately, and the string does not
    // own it.
    auto* chars = new Object(classNamed("[C"));
    chars->label = intern((std::string("chars of \"") + t + "\"").c_str());
    fields->store_ref(stringClass()->findField("value", "[C")->index, chars);
}

const char* String::toCString() { return text; }

PureWBStubObject::PureWBStubObject(Class* type) : Object(type)
{
    record("new PureWBStubObject(%s)", describe(type).c_str());
    label = "stub";
}

// A frame without a method, or a method without a class, has a null loader.
ClassLoader* Frame::classLoader() { return method && method->clazz ? method->clazz->loader : nullptr; }
Frame* Frame::current() { return currentFrame; }
Thread* Thread::current() { return currentThread; }

// A class lookup by name cannot fail here: an unknown name creates the class, and just a null name
// gives null. The loader and init affect the log only.
Class* findClass(const char* name, ClassLoader* loader, bool init)
{
    record("findClass(%s, %s, %d)", describe(name).c_str(), loader && loader->name ? loader->name : "null",
           init ? 1 : 0);
    return name ? classNamed(name) : nullptr;
}

Class* loadSystemClass(const char* name)
{
    record("loadSystemClass(%s)", describe(name).c_str());
    return classNamed(name);
}

// Slots and thread are logged as fixed words, not addresses, so the expected text is the same in
// each run.
int invoke(Method* method, Slots*, Thread* thread)
{
    record("invoke(%s.%s, slots, %s)", method && method->clazz ? method->clazz->name : "?", method ? method->name : "?",
           thread ? "thread" : "null");
    return static_cast<int>(answer("invoke"));
}

// The handle is the address of the Object part itself. The cast to Object* must come first,
// because code such as Reflection::doTheInvoke() turns a jobject straight back into an Object*.
jobject java_String(const char* text)
{
    return text ? reinterpret_cast<jobject>(static_cast<Object*>(new String(text))) : nullptr;
}

int java_invokeSpecial(Slots*)
{
    record("java_invokeSpecial(slots)");
    return static_cast<int>(answer("java_invokeSpecial"));
}

int java_invokeInit(Slots*)
{
    record("java_invokeInit(slots)");
    return static_cast<int>(answer("java_invokeInit"));
}

int java_SCinvoke(Slots*)
{
    record("java_SCinvoke(slots)");
    return static_cast<int>(answer("java_SCinvoke"));
}

int java_SCinvokeStatic(Slots*)
{
    record("java_SCinvokeStatic(slots)");
    return static_cast<int>(answer("java_SCinvokeStatic"));
}

Object* java_SCnewObject(Slots*)
{
    record("java_SCnewObject(slots)");
    return answerPointer<Object>("java_SCnewObject");
}

void java_CallStaticVoidMethod(Class* type, Utf8* name, Utf8* signature, Object* args)
{
    record("java_CallStaticVoidMethod(%s, %s, %s, %s)", describe(type).c_str(), name ? name->text : "null",
           signature ? signature->text : "null", describe(args).c_str());
}

void trace() { record("trace()"); }

int flag(const char* name)
{
    record("flag(%s)", describe(name).c_str());
    return static_cast<int>(answer("flag"));
}

int testAfOnExit()
{
    record("testAfOnExit()");
    return static_cast<int>(answer("testAfOnExit"));
}

// Nothing is solved. The four overloads share one script name, so scripted answers go to them in
// call order, whichever overload is called; the logged operands tell them apart.
int QLA::solveEQ(Expr* xe, Expr* ye, jint x, jint y)
{
    record("QLA::solveEQ(%s, %s, %d, %d)", describe(xe).c_str(), describe(ye).c_str(), x, y);
    return static_cast<int>(answer("QLA::solveEQ"));
}

int QLA::solveEQ(Expr* xe, Expr* ye, Object* x, Object* y)
{
    record("QLA::solveEQ(%s, %s, %s, %s)", describe(xe).c_str(), describe(ye).c_str(), describe(x).c_str(),
           describe(y).c_str());
    return static_cast<int>(answer("QLA::solveEQ"));
}

int QLA::solveEQ(Expr* xe, Object* x, Object* set)
{
    record("QLA::solveEQ(%s, %s, set %s)", describe(xe).c_str(), describe(x).c_str(), describe(set).c_str());
    return static_cast<int>(answer("QLA::solveEQ"));
}

int QLA::solveEQ(Expr* xe, Object* set)
{
    record("QLA::solveEQ(%s, set %s)", describe(xe).c_str(), describe(set).c_str());
    return static_cast<int>(answer("QLA::solveEQ"));
}

int QLA::solveNE(Expr* xe, Expr* ye, Object* x, Object* y)
{
    record("QLA::solveNE(%s, %s, %s, %s)", describe(xe).c_str(), describe(ye).c_str(), describe(x).c_str(),
           describe(y).c_str());
    return static_cast<int>(answer("QLA::solveNE"));
}

int QLA::exceptionIfEQ(const char* msg, Expr* xe, Expr* ye, jint x, jint y)
{
    record("QLA::exceptionIfEQ(%s, %s, %s, %d, %d)", describe(msg).c_str(), describe(xe).c_str(), describe(ye).c_str(),
           x, y);
    return static_cast<int>(answer("QLA::exceptionIfEQ"));
}

int QLA::exceptionIfEQ(const char* msg, Expr* xe, Expr* ye, Object* x, Object* y)
{
    record("QLA::exceptionIfEQ(%s, %s, %s, %s, %s)", describe(msg).c_str(), describe(xe).c_str(), describe(ye).c_str(),
           describe(x).c_str(), describe(y).c_str());
    return static_cast<int>(answer("QLA::exceptionIfEQ"));
}

int QLA::exceptionIf_restrict(const char* msg, Expr* be)
{
    record("QLA::exceptionIf_restrict(%s, %s)", describe(msg).c_str(), describe(be).c_str());
    return static_cast<int>(answer("QLA::exceptionIf_restrict"));
}

int QLA::forceException(const char* cls, ClassLoader* loader)
{
    record("QLA::forceException(%s, %s)", describe(cls).c_str(), loader && loader->name ? loader->name : "null");
    return static_cast<int>(answer("QLA::forceException"));
}

int QLA::throwsSpontaneous(const char* a, const char* b)
{
    record("QLA::throwsSpontaneous(%s, %s)", describe(a).c_str(), describe(b).c_str());
    return static_cast<int>(answer("QLA::throwsSpontaneous"));
}

// Without a script, the answer follows the operand: 1 if it carries an expression, 0 if it is
// null.
int QLA::isSymbolic(Expr* e, Object* o)
{
    record("QLA::isSymbolic(%s, %s)", describe(e).c_str(), describe(o).c_str());
    return static_cast<int>(answer("QLA::isSymbolic", e != nullptr));
}

// The fallback is a machine constant, so it outlives collections.
Expr* QLA::makeSymbolicMainArgs()
{
    record("QLA::makeSymbolicMainArgs()");
    return answerPointer<Expr>("QLA::makeSymbolicMainArgs", NODE_nonnull);
}

const char* QLA::outputFile()
{
    record("QLA::outputFile()");
    return answerPointer<const char>("QLA::outputFile", "kv.out");
}

void QLA::programHang(Object* e) { record("QLA::programHang(%s)", describe(e).c_str()); }

int ETC::assert0(int cond, const char* text, Object* o)
{
    record("ETC::assert0(%d, %s, %s)", cond, describe(text).c_str(), describe(o).c_str());
    return static_cast<int>(answer("ETC::assert0"));
}

int ETC::setTestCaseName(const char* name)
{
    record("ETC::setTestCaseName(%s)", describe(name).c_str());
    return static_cast<int>(answer("ETC::setTestCaseName"));
}

int ETC::endTestCase(bool b)
{
    record("ETC::endTestCase(%d)", b ? 1 : 0);
    return static_cast<int>(answer("ETC::endTestCase"));
}

int ETC::foundURE(Object* o)
{
    record("ETC::foundURE(%s)", describe(o).c_str());
    return static_cast<int>(answer("ETC::foundURE"));
}

bool Coverage::containsEvent(u_String* e)
{
    record("Coverage::containsEvent(%s)", describe(e ? e->bytes() : nullptr).c_str());
    return answer("Coverage::containsEvent") != 0;
}

int Coverage::addEvent(u_String* e)
{
    record("Coverage::addEvent(%s)", describe(e ? e->bytes() : nullptr).c_str());
    return static_cast<int>(answer("Coverage::addEvent"));
}

void Coverage::showAll(FILE*) { record("Coverage::showAll(stdout)"); }

void Path::add(u_Object* o) { record("Path::add(%s)", o ? o->shows() : "null"); }

int ModulePathCall::addUserEvent(const char* text)
{
    record("ModulePathCall::addUserEvent(%s)", describe(text).c_str());
    return static_cast<int>(answer("ModulePathCall::addUserEvent"));
}

Slots* Module::invkMethod(const char* cls, const char* name, const char* sig, Object* target, Object* args)
{
    record("Module::invkMethod(%s, %s, %s, %s, %s)", describe(cls).c_str(), describe(name).c_str(),
           describe(sig).c_str(), describe(target).c_str(), describe(args).c_str());
    return answerPointer<Slots>("Module::invkMethod");
}

// Worked out for real and not logged. The character after the last ')' decides: "(IJ)V" gives 0,
// "(Ljava/lang/String;)D" gives 2, and "()[J" gives 1, since an array is a reference whatever its
// elements. A null signature or one without ')' counts as void.
int Type::returnTypeSize(const char* signature)
{
    const char* close = signature ? std::strrchr(signature, ')') : nullptr;
    char c = close ? close[1] : 'V';
    return c == 'V' ? 0 : (c == 'J' || c == 'D') ? 2 : 1;
}

Object* WBStubs::getStubObject(Object* o)
{
    record("WBStubs::getStubObject(%s)", describe(o).c_str());
    return answerPointer<Object>("WBStubs::getStubObject");
}

int WBStubs::setDoNotRecordStub(int b)
{
    record("WBStubs::setDoNotRecordStub(%d)", b);
    return static_cast<int>(answer("WBStubs::setDoNotRecordStub"));
}

int Stubs::throwException(Class* type, Slots*, Frame* frame, Object* msg)
{
    record("Stubs::throwException(%s, slots, %s, %s)", describe(type).c_str(),
           frame && frame->method ? frame->method->name : "null", describe(msg).c_str());
    return static_cast<int>(answer("Stubs::throwException"));
}

int Throwable::setInThrowsTag(Object* t)
{
    record("Throwable::setInThrowsTag(%s)", describe(t).c_str());
    return static_cast<int>(answer("Throwable::setInThrowsTag"));
}

const jbyte* Classpath::readClass(const char* name, int* length, ClassLoader*)
{
    record("Classpath::readClass(%s)", describe(name).c_str());
    // Scripted bytes are text ended by a zero, so "abc" has length 3 and content cannot include a
    // zero byte. Without bytes the length is 0 and the result null.
    auto* bytes = answerPointer<const char>("Classpath::readClass");
    *length = bytes ? static_cast<int>(std::strlen(bytes)) : 0;
    return reinterpret_cast<const jbyte*>(bytes);
}

void VM::hangCheckTick(int n) { record("VM::hangCheckTick(%d)", n); }

// The operands are read as plain Object pointers, the form java_String() makes, and not as handles
// of a real JVM.
jobject Reflection::doTheInvoke(jobject a, jobject b)
{
    record("Reflection::doTheInvoke(%s, %s)", describe(reinterpret_cast<Object*>(a)).c_str(),
           describe(reinterpret_cast<Object*>(b)).c_str());
    return answerPointer<_jobject>("Reflection::doTheInvoke");
}

jobject Reflection::doTheNewInstance(jobject a, jobject b)
{
    record("Reflection::doTheNewInstance(%s, %s)", describe(reinterpret_cast<Object*>(a)).c_str(),
           describe(reinterpret_cast<Object*>(b)).c_str());
    return answerPointer<_jobject>("Reflection::doTheNewInstance");
}

namespace {

// Initializers within one source run in order of definition, so this stays last: by now the
// loader, the default frame and the flags above are set up, and resetMachine() can use them.
const bool machineReady = (standin::resetMachine(), true);

}  // namespace
