// Services of the symbolic machine that the natives call: its object model (objects, classes, fields,
// methods, frames, threads, strings), the solver facade QLA, test cases, coverage, paths, modules,
// stubs, invocation and the run flags. In the JNI-like form a jobject is a machine Object*.
#pragma once

#include "qlavm/Expr.h"
#include "qlavm/Slots.h"

#include <jni.h>

#include <cstdio>
#include <vector>

class u_String;
class ClassLoader;
class Method;
class Thread;

class Field {
public:
    const char* name = nullptr;       // interned
    const char* signature = nullptr;  // interned
    int index = 0;                    // slot of the field in its object's field slots
    Field(const char* n, const char* sig, int i);
    static const char* showsName(Object* o);
};

class Method {
public:
    Class* clazz = nullptr;
    const char* name = nullptr;
    const char* signature = nullptr;
    bool symbolicCall = false;           // the machine's symbolic-call mark
    Class* symbolicCallClass = nullptr;  // the class the machine associates with a marked method
    Method(Class* c, const char* n, const char* sig);
};

// A machine object; its fields live in field slots so they carry expressions like operand slots.
class Object {
public:
    Class* clazz = nullptr;
    Slots* fields = nullptr;  // owned
    const char* variableName = nullptr;
    bool explicitCtor = false;
    Object* stubbed = nullptr;    // the object a stub stands for
    Expr* symbolic = nullptr;     // the expression the object carries, if any
    const char* label = nullptr;  // a name for traces
    explicit Object(Class* c);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual void show();
    void dropSymbolic();
    bool explicitCtorUsed();

    static Object* makeSymbolicThis(Class* type);
    static void copySymbolicFieldsSlot(Object* a, Object* b);
    static int setDoNotGenerateCastExceptions(Object* o);
    static void setDoNotUseStubs(Object* o, bool b);
    static Object* make(Class* type, bool init, bool symbolic);
};

// A class is an object too: a java.lang.Class reference on the operand stack is the machine's Class.
class Class : public Object {
public:
    const char* name = nullptr;  // interned, with "/" separators
    ClassLoader* loader = nullptr;
    std::vector<Field*> fields;
    std::vector<Method*> methods;
    explicit Class(const char* n);
    Field* addField(const char* n, const char* sig);
    // Null when absent; a null signature matches any.
    Field* findField(const char* n, const char* sig);
    Method* findMethod(const char* n, const char* sig);
    static void uninitialize(Class* type);
};

// java.lang.String: the text, and a field "value" of type "[C" like the Java class.
class String : public Object {
public:
    const char* text;  // interned
    explicit String(const char* t);
    const char* toCString();
};

class PureWBStubObject : public Object {
public:
    explicit PureWBStubObject(Class* type);
};

class ClassLoader {
public:
    const char* name = nullptr;
};

class Frame {
public:
    Method* method = nullptr;
    ClassLoader* classLoader();  // the loader of the frame's method's class
    static Frame* current();
};

class Thread {
public:
    int preconditionDepth = 0;
    static Thread* current();  // null when the machine runs no thread
};

class Utf8 {
public:
    const char* text;
};

Class* findClass(const char* name, ClassLoader* loader, bool init);
Class* loadSystemClass(const char* name);
int invoke(Method* method, Slots* slots, Thread* thread);
jobject java_String(const char* text);
int java_invokeSpecial(Slots* slots);
int java_invokeInit(Slots* slots);
int java_SCinvoke(Slots* slots);
int java_SCinvokeStatic(Slots* slots);
Object* java_SCnewObject(Slots* slots);
void java_CallStaticVoidMethod(Class* type, Utf8* name, Utf8* signature, Object* args);
void trace();
int flag(const char* name);
int testAfOnExit();

class QLA {
public:
    static int solveEQ(Expr* xe, Expr* ye, jint x, jint y);
    static int solveEQ(Expr* xe, Expr* ye, Object* x, Object* y);
    static int solveEQ(Expr* xe, Object* x, Object* set);
    static int solveEQ(Expr* xe, Object* set);
    static int solveNE(Expr* xe, Expr* ye, Object* x, Object* y);
    static int exceptionIfEQ(const char* msg, Expr* xe, Expr* ye, jint x, jint y);
    static int exceptionIfEQ(const char* msg, Expr* xe, Expr* ye, Object* x, Object* y);
    static int exceptionIf_restrict(const char* msg, Expr* be);
    static int forceException(const char* cls, ClassLoader* loader);
    static int throwsSpontaneous(const char* a, const char* b);
    static int isSymbolic(Expr* e, Object* o);
    static Expr* makeSymbolicMainArgs();
    static const char* outputFile();
    static void programHang(Object* e);
};

class ETC {
public:
    static int assert0(int cond, const char* text, Object* o);
    static int setTestCaseName(const char* name);
    static int endTestCase(bool b);
    static int foundURE(Object* o);
};

class Coverage {
public:
    static int _newBytecodesCovered;
    static bool containsEvent(u_String* e);
    static int addEvent(u_String* e);
    static void showAll(FILE* out);
};

class Path {
public:
    static void add(u_Object* o);
};

class ModulePathCall {
public:
    static int addUserEvent(const char* text);
};

class Module {
public:
    // The result's slot 0 holds the value of the invoked method, if any.
    static Slots* invkMethod(const char* cls, const char* name, const char* sig, Object* target, Object* args);
};

class Type {
public:
    static int returnTypeSize(const char* signature);  // 0 for V, 2 for J and D, else 1
};

class WBStubs {
public:
    static Object* getStubObject(Object* o);
    static int setDoNotRecordStub(int b);
};

class Stubs {
public:
    static int throwException(Class* type, Slots* slots, Frame* frame, Object* msg);
};

class Throwable {
public:
    static int setInThrowsTag(Object* t);
};

class Classpath {
public:
    // The class file's bytes and their count, or null; the bytes stay the machine's.
    static const jbyte* readClass(const char* name, int* length, ClassLoader* loader);
};

class VM {
public:
    static void hangCheckTick(int n);
};

class Reflection {
public:
    static jobject doTheInvoke(jobject a, jobject b);
    static jobject doTheNewInstance(jobject a, jobject b);
};

extern int flag_sio;
extern int flag_module;
extern int flag_wbstubs;
extern int flag_applet;
extern int flag_report;
extern int flag_args;
extern int flag_nevents;
extern int flag_iter_num;
extern int flag_width;
extern int flag_height;
extern int flag_rtest;
extern int flag_symb;
extern const char* g_program_name;
extern const char* g_classname;
extern Utf8* Utf8_MAIN;
extern Utf8* Utf8_MAINSIG;
