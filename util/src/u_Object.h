// u_Object: root of every serialisable native object, with class codes, the prototype-based instanceof,
// the object factory hook, cloning and the debug dump; u_Field describes one field of an object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

class u_Array;
class u_ObjectInput;
class u_ObjectOutput;

// Tag type of the blank-object constructor: X(u_NewInstance*) builds an object whose only state is its
// class identity; readExternal fills it afterwards.
struct u_NewInstance { };

// Class codes of the classes of this library.
enum : int {
    U_CODE_OBJECT = 0x22,
    U_CODE_STRING = 0x23,
    U_CODE_VERBOSE = 0x26,
    U_CODE_OBJECT_OUTPUT = 0x65,
    U_CODE_HASH_TABLE = 0x66,
    U_CODE_ARRAY = 0x67,
    U_CODE_OBJECT_INPUT = 0x68,
    U_CODE_FIELD = 0x6b,
    U_CODE_INTEGER = 0x6c,
    U_CODE_OBSERVERS = 0x6d,
    U_CODE_NULL_OBJECT = 0x6e,
    U_CODE_STRING_BUFFER = 0x6f,
    U_CODE_CHARP_ARRAY = 0x70,
    U_CODE_METER = 0x71,
    U_CODE_FILE_INFO = 0x72,
    U_CODE_CONNECTION = 0x73,
    U_CODE_CONNECTION_REQUEST = 0x74,
    U_CODE_MSG_TEST_METHOD = 0x75,
    U_CODE_SHARED_OBJECT = 0x76,
    U_CODE_MSG_RUN_RESULTS = 0x77,
    U_CODE_INT_ARRAY = 0x78,
    U_CODE_INPUT_STREAM = 0x79,
    U_CODE_FILE_INPUT_STREAM = 0x7a,
    U_CODE_OUTPUT_STREAM = 0x7b,
    U_CODE_FILE_OUTPUT_STREAM = 0x7c,
    U_CODE_BYTE_ARRAY_INPUT_STREAM = 0x7d,
    U_CODE_BYTE_ARRAY_OUTPUT_STREAM = 0x7e,
    U_CODE_BUFFER = 0x7f,
};

class u_Object {
public:
    static constexpr int CLASS_CODE = U_CODE_OBJECT;
    typedef u_Object* (*Factory)(int code);

    constexpr u_Object() = default;
    explicit constexpr u_Object(u_NewInstance*) { }
    u_Object(const u_Object&) = default;
    u_Object& operator=(const u_Object&) = default;

    // Virtual operations in their slot order; derived classes append their own after these.
    virtual int code() const;
    virtual const char* name() const;
    virtual bool instanceof (int code) const;
    virtual int getSizeof() const;
    virtual int objectVersion() const;
    virtual int basicTypesOffset();
    virtual ~u_Object();
    virtual void show();
    virtual void show(FILE* stream);
    virtual const char* shows();
    virtual void writeExternal(u_ObjectOutput* out);
    virtual void readExternal(u_ObjectInput* in);
    virtual void readExternal(u_ObjectInput* in, int version);
    virtual void cloneFields(u_Object* target, u_Object* context);
    virtual u_Array* getFields();
    virtual void update(u_Object* subject);
    virtual void* toJava(void* env);
    // A new object copied from this one by its class's copy constructor (cloning never copies raw bytes).
    virtual u_Object* copyObject() const;

    bool is(int code) const { return this->code() == code; }
    static int s_codeBase() { return -1; }
    static const char* shows(u_Object* object);

    // The factory: a new blank object for a known class code, else null; null without a factory.
    static u_Object* make(int code);
    static void set_make(Factory factory);
    static Factory getFactory();

    static u_Object* clone(u_Object* object, u_Object* context);
    static void cloneReset();
    static void showObject(u_Object* object);

    // Fills X::_self and X::_base of every class declared with U_OBJECT_CLASS in the loaded libraries, in
    // class-code order, through make(); a code the factory does not know keeps the prototype it had.
    static void registerPrototypes();

    // Every object of the native libraries is allocated zero-filled; allocation failure throws.
    static void* operator new(std::size_t size);
    static void* operator new[](std::size_t size);
    static void operator delete(void* p) noexcept;
    static void operator delete[](void* p) noexcept;

    static u_Object* _self;
    // The instanceof walk shared by every generated class function.
    static bool walkInstanceof(int objectCode, int wanted, const u_Object* base);
};

// Registration of one class for u_Object::registerPrototypes (done by U_OBJECT_IMPL at load).
struct u_ClassRegistration {
    u_ClassRegistration(int code, void (*registerPrototypes)());
};

// Generated class functions. In the class body: U_OBJECT_CLASS(X, code). In one source file:
// U_OBJECT_IMPL(X, Base). Classes that cannot be copied use U_OBJECT_IMPL_NOCOPY (clone reports "NYI").
#define U_OBJECT_CLASS(X, CODE)                                                                                        \
public:                                                                                                                \
    static constexpr int CLASS_CODE = (CODE);                                                                          \
    explicit X(u_NewInstance* tag);                                                                                    \
    int code() const override;                                                                                         \
    const char* name() const override;                                                                                 \
    bool instanceof (int code) const override;                                                                         \
    int getSizeof() const override;                                                                                    \
    u_Object* copyObject() const override;                                                                             \
    static int s_codeBase();                                                                                           \
    static void registerPrototypes();                                                                                  \
    static u_Object* _self;                                                                                            \
    static u_Object* _base;

#define U_OBJECT_IMPL_COMMON(X, BASE)                                                                                  \
    u_Object* X::_self = nullptr;                                                                                      \
    u_Object* X::_base = nullptr;                                                                                      \
    int X::code() const { return X::CLASS_CODE; }                                                                      \
    const char* X::name() const { return #X; }                                                                         \
    bool X:: instanceof (int wanted) const { return u_Object::walkInstanceof(code(), wanted, X::_base); }              \
    int X::getSizeof() const { return static_cast<int>(sizeof(X)); }                                                   \
    int X::s_codeBase() { return BASE::CLASS_CODE; }                                                                   \
    void X::registerPrototypes()                                                                                       \
    {                                                                                                                  \
        if (u_Object* self = u_Object::make(X::CLASS_CODE))                                                            \
            X::_self = self;                                                                                           \
        if (u_Object* base = u_Object::make(BASE::CLASS_CODE))                                                         \
            X::_base = base;                                                                                           \
    }                                                                                                                  \
    static const u_ClassRegistration X##_classRegistration(X::CLASS_CODE, &X::registerPrototypes);

#define U_OBJECT_IMPL(X, BASE)                                                                                         \
    X::X(u_NewInstance* tag) : BASE(tag) { }                                                                           \
    u_Object* X::copyObject() const { return new X(*this); }                                                           \
    U_OBJECT_IMPL_COMMON(X, BASE)

#define U_OBJECT_IMPL_NOCOPY(X, BASE)                                                                                  \
    X::X(u_NewInstance* tag) : BASE(tag) { }                                                                           \
    u_Object* X::copyObject() const { return u_Object::copyObject(); }                                                 \
    U_OBJECT_IMPL_COMMON(X, BASE)

namespace u_Type {
enum Type { Int = 1, Object = 2 };
}

// Reflective descriptor of one field: its name, its offset inside the object and its type.
class u_Field : public u_Object {
    U_OBJECT_CLASS(u_Field, U_CODE_FIELD)
public:
    u_Field(const char* name, void* field, void* object, u_Type::Type type);
    const char* getName() const { return _name; }
    u_Type::Type getType() const { return _type; }
    int getInt(u_Object* object);
    void setInt(u_Object* object, int value);
    u_Object* getObject(u_Object* object);
    void setObject(u_Object* object, u_Object* value);

private:
    const char* _name = nullptr;
    std::ptrdiff_t _offset = 0;
    u_Type::Type _type = u_Type::Int;
};

// Marks an object stream failed with a text; defined by the object reader (a stand-in that does nothing
// is used while the library is built without it).
void _u_objectInputSetError(u_ObjectInput* in, const char* text);
