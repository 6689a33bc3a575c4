// ClassFile: reads one compiled Java class (JVM class-file format, any version) from a file or an
// archive entry into its constant pool, access flags, class names, members and attributes.
// Every index, count and length is checked against the pool and the bytes that remain.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "JavaModifiers.h"

class ArchiveDictionary;
class ClassFile;
class ClassPathReporter;
class Fileunit;

// Big-endian reader over the bytes of one class file. Reading past the end yields 0xFF bytes and
// marks the input truncated; callers check truncated() before trusting what they read.
class ClassFileInput {
public:
    ClassFileInput(const unsigned char* data, size_t size) : data(data), size(size) { }
    // The whole-value cases are inline; reading across the end goes through the byte-wise forms.
    int read_byte()
    {  // sign-extended
        if (position < size)
            return static_cast<signed char>(data[position++]);
        pastEnd = true;
        return -1;
    }
    int read_short()
    {  // signed 16 bits
        if (size - position < 2)
            return read_short_bytewise();
        const unsigned char* p = data + position;
        position += 2;
        return static_cast<int16_t>((p[0] << 8) | p[1]);
    }
    int32_t read_int()
    {
        if (size - position < 4)
            return read_int_bytewise();
        const unsigned char* p = data + position;
        position += 4;
        return static_cast<int32_t>((static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                                    (static_cast<uint32_t>(p[2]) << 8) | p[3]);
    }
    unsigned read_u1() { return static_cast<unsigned>(read_byte()) & 0xFFu; }
    unsigned read_u2() { return static_cast<unsigned>(read_short()) & 0xFFFFu; }
    uint32_t read_u4() { return static_cast<uint32_t>(read_int()); }
    // Advances by count bytes; false (and truncated) when fewer remain.
    bool skip(uint64_t count);
    // The next count bytes, or null (and truncated) when fewer remain.
    const unsigned char* take(uint64_t count)
    {
        if (count > remaining()) {
            position = size;
            pastEnd = true;
            return nullptr;
        }
        const unsigned char* at = data + position;
        position += static_cast<size_t>(count);
        return at;
    }
    size_t remaining() const { return size - position; }
    bool truncated() const { return pastEnd; }
    bool atEnd() const { return position >= size; }
    // Gives text() a writable copy of the input's bytes (one byte longer) at the same offsets.
    void shadowWith(char* copy) { shadow = copy; }
    // The count bytes at at (taken from this input) as NUL-terminated text in the shadow copy: the NUL
    // lands on the byte after them, which the input still reads unchanged. Empty text without a copy.
    const char* text(const unsigned char* at, size_t count)
    {
        if (!shadow)
            return "";
        char* copy = shadow + (at - data);
        copy[count] = '\0';
        return copy;
    }

private:
    int read_short_bytewise();
    int32_t read_int_bytewise();

    const unsigned char* data;
    size_t size;
    size_t position = 0;
    bool pastEnd = false;
    char* shadow = nullptr;
};

// ---- constant pool ----
// Entries are made in their class file's entry storage (ClassFile::makeEntry) and own nothing: they are
// released together with the file, never destroyed one by one.

class cp_info {
public:
    virtual ~cp_info() = default;
    virtual int type() const = 0;  // the tag
    // Reads the entry's body; false when the bytes are not there.
    virtual bool load(ClassFileInput& in);
    virtual void dump(std::ostream& out) const;
    virtual const char* str() const { return ""; }
    virtual const char* id() const { return "cp_info"; }
    // The final entry standing for this one (itself for entries without references); null when a
    // reference is bad, which the class file notes.
    virtual cp_info* resolve(ClassFile&) { return this; }
};

std::ostream& operator<<(std::ostream& out, const cp_info& entry);

class CONSTANT_Utf8_info : public cp_info {
public:
    int type() const override { return 1; }
    bool load(ClassFileInput& in) override;
    void dump(std::ostream& out) const override { out << std::string_view(bytes, size); }
    const char* str() const override { return bytes; }
    const char* id() const override { return "CONSTANT_Utf8_info"; }
    int length() const { return static_cast<int>(size); }

private:
    const char* bytes = "";  // modified UTF-8, not decoded, NUL-terminated in the class file's copy
    uint32_t size = 0;
};

class CONSTANT_Unicode_info : public cp_info {
public:
    int type() const override { return 2; }
    bool load(ClassFileInput& in) override;
    void dump(std::ostream& out) const override { out << "Unicode"; }
    const char* id() const override { return "CONSTANT_Unicode_info"; }
};

class CONSTANT_Integer_info : public cp_info {
public:
    int type() const override { return 3; }
    bool load(ClassFileInput& in) override;
    void dump(std::ostream&) const override { }
    const char* id() const override { return "CONSTANT_Integer_info"; }
    int32_t getValue() const { return value; }

private:
    int32_t value = 0;
};

class CONSTANT_Float_info : public cp_info {
public:
    int type() const override { return 4; }
    bool load(ClassFileInput& in) override;
    void dump(std::ostream&) const override { }
    const char* id() const override { return "CONSTANT_Float_info"; }
    uint32_t getBits() const { return bits; }

private:
    uint32_t bits = 0;
};

// Long (5) and double (6): two words, and the slot after them stays empty.
class CONSTANT_Long_info : public cp_info {
public:
    int type() const override { return 5; }
    bool load(ClassFileInput& in) override;
    void dump(std::ostream&) const override { }
    const char* id() const override { return "CONSTANT_Long_info"; }
    int64_t getValue() const { return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low); }

protected:
    uint32_t high = 0;
    uint32_t low = 0;
};

class CONSTANT_Double_info : public CONSTANT_Long_info {
public:
    int type() const override { return 6; }
    const char* id() const override { return "CONSTANT_Double_info"; }
};

// Entries of newer class files (method handles, method types, dynamic constants, modules, packages):
// skipped by their fixed sizes and kept as inert entries without text.
class CONSTANT_Inert_info : public cp_info {
public:
    explicit CONSTANT_Inert_info(int tag) : tag(tag) { }
    int type() const override { return tag; }
    bool load(ClassFileInput& in) override;
    void dump(std::ostream&) const override { }
    const char* id() const override { return "CONSTANT_Inert_info"; }
    static int bodySize(int tag);  // bytes after the tag, 0 for a tag that is not inert

private:
    int tag;
};

class CONSTANT_Class_info : public cp_info {
public:
    explicit CONSTANT_Class_info(const char* name) : name(name) { }
    int type() const override { return 7; }
    void dump(std::ostream& out) const override { out << name; }
    const char* str() const override { return name; }
    const char* id() const override { return "CONSTANT_Class_info"; }

private:
    const char* name;  // points into a Utf8 entry
};

class CONSTANT_Class_info_raw : public cp_info {
public:
    int type() const override { return 7; }
    bool load(ClassFileInput& in) override;
    const char* id() const override { return "CONSTANT_Class_info_raw"; }
    cp_info* resolve(ClassFile& file) override;

private:
    unsigned nameIndex = 0;
};

class CONSTANT_String_info : public cp_info {
public:
    explicit CONSTANT_String_info(const char* text) : text(text) { }
    int type() const override { return 8; }
    void dump(std::ostream& out) const override { out << '"' << text << '"'; }
    const char* id() const override { return "CONSTANT_String_info"; }
    const char* getText() const { return text; }

private:
    const char* text;
};

class CONSTANT_String_info_raw : public cp_info {
public:
    int type() const override { return 8; }
    bool load(ClassFileInput& in) override;
    const char* id() const override { return "CONSTANT_String_info_raw"; }
    cp_info* resolve(ClassFile& file) override;

private:
    unsigned stringIndex = 0;
};

class CONSTANT_NameAndType_info : public cp_info {
public:
    CONSTANT_NameAndType_info(const char* name, const char* descriptor) : name(name), descriptor(descriptor) { }
    int type() const override { return 12; }
    void dump(std::ostream& out) const override { out << name << "::" << descriptor; }
    const char* id() const override { return "CONSTANT_NameAndType_info"; }
    const char* getName() const { return name; }
    const char* getDescriptor() const { return descriptor; }

private:
    const char* name;
    const char* descriptor;
};

class CONSTANT_NameAndType_info_raw : public cp_info {
public:
    int type() const override { return 12; }
    bool load(ClassFileInput& in) override;
    const char* id() const override { return "CONSTANT_NameAndType_info_raw"; }
    cp_info* resolve(ClassFile& file) override;

private:
    unsigned nameIndex = 0;
    unsigned descriptorIndex = 0;
};

// Field, method and interface-method references.
class ref_info : public cp_info {
public:
    ref_info(const char* className, const CONSTANT_NameAndType_info* nameAndType)
        : className(className), nameAndType(nameAndType)
    { }
    void dump(std::ostream& out) const override;
    const char* getClassName() const { return className; }
    const CONSTANT_NameAndType_info* getNameAndType() const { return nameAndType; }

private:
    const char* className;
    const CONSTANT_NameAndType_info* nameAndType;
};

class CONSTANT_Fieldref_info : public ref_info {
public:
    using ref_info::ref_info;
    int type() const override { return 9; }
    const char* id() const override { return "CONSTANT_Fieldref_info"; }
};

class CONSTANT_Methodref_info : public ref_info {
public:
    using ref_info::ref_info;
    int type() const override { return 10; }
    const char* id() const override { return "CONSTANT_Methodref_info"; }
};

class CONSTANT_InterfaceMethodref_info : public ref_info {
public:
    using ref_info::ref_info;
    int type() const override { return 11; }
    const char* id() const override { return "CONSTANT_InterfaceMethodref_info"; }
};

class ref_info_raw : public cp_info {
public:
    explicit ref_info_raw(int tag) : tag(tag) { }
    int type() const override { return tag; }
    bool load(ClassFileInput& in) override;
    const char* id() const override { return "ref_info_raw"; }
    cp_info* resolve(ClassFile& file) override;

private:
    int tag;
    unsigned classIndex = 0;
    unsigned nameAndTypeIndex = 0;
};

// ---- attributes ----

class attribute_info {
public:
    explicit attribute_info(const char* name) : name(name) { }
    virtual ~attribute_info() = default;
    // Reads the attribute's length and body; false for a malformed body (the class file notes why).
    bool load(ClassFileInput& in, ClassFile& file);
    virtual void dump(std::ostream& out) const { out << name; }
    const char* getName() const { return name; }

protected:
    // Reads the body from an input bounded by the attribute's length; the base skips it.
    virtual bool loadBody(ClassFileInput& body, ClassFile& file) { return true; }

private:
    const char* name;  // points into a Utf8 entry
};

std::ostream& operator<<(std::ostream& out, const attribute_info& attribute);

// The attributes of a class, member or Code attribute: an array in the class file's entry storage.
// The class file destroys the attributes when it is cleared.
class AttributeList {
public:
    int size() const { return count; }
    // Throws std::out_of_range for an index outside the list.
    const attribute_info* at(int i) const;
    attribute_info* const* begin() const { return items; }
    attribute_info* const* end() const { return items + count; }

private:
    friend class ClassFile;
    attribute_info** items = nullptr;
    int count = 0;
};

class SourceFile_attribute : public attribute_info {
public:
    using attribute_info::attribute_info;
    unsigned getSourceFileIndex() const { return sourceFileIndex; }

protected:
    bool loadBody(ClassFileInput& body, ClassFile& file) override;

private:
    unsigned sourceFileIndex = 0;
};

class ConstantValue_attribute : public attribute_info {
public:
    using attribute_info::attribute_info;
    unsigned getValueIndex() const { return valueIndex; }

protected:
    bool loadBody(ClassFileInput& body, ClassFile& file) override;

private:
    unsigned valueIndex = 0;
};

// The classes nested in others that the class file mentions (its own entry among them when it is nested).
// Indices are kept as read; the file checks them when they are used.
class InnerClasses_attribute : public attribute_info {
public:
    using attribute_info::attribute_info;
    struct Entry {
        unsigned innerIndex, outerIndex, nameIndex, flags;
    };
    const std::vector<Entry>& getEntries() const { return entries; }

protected:
    bool loadBody(ClassFileInput& body, ClassFile& file) override;

private:
    std::vector<Entry> entries;
};

struct excepTION_info {
    unsigned startPc, endPc, handlerPc, catchType;
};

class Code_attribute : public attribute_info {
public:
    using attribute_info::attribute_info;
    unsigned getMaxStack() const { return maxStack; }
    unsigned getMaxLocals() const { return maxLocals; }
    const std::vector<unsigned char>& getCode() const { return code; }
    const std::vector<excepTION_info>& getExceptionTable() const { return exceptionTable; }
    int getAttributeCount() const { return attributes.size(); }

protected:
    bool loadBody(ClassFileInput& body, ClassFile& file) override;

private:
    unsigned maxStack = 0;
    unsigned maxLocals = 0;
    std::vector<unsigned char> code;
    std::vector<excepTION_info> exceptionTable;
    AttributeList attributes;
};

class Exceptions_attribute : public attribute_info {
public:
    using attribute_info::attribute_info;
    const std::vector<unsigned>& getClassIndices() const { return classIndices; }

protected:
    bool loadBody(ClassFileInput& body, ClassFile& file) override;

private:
    std::vector<unsigned> classIndices;
};

class LineNumberTable_attribute : public attribute_info {
public:
    using attribute_info::attribute_info;
    struct Entry {
        unsigned startPc, lineNumber;
    };
    const std::vector<Entry>& getEntries() const { return entries; }

protected:
    bool loadBody(ClassFileInput& body, ClassFile& file) override;

private:
    std::vector<Entry> entries;
};

class LocalVariableTable_attribute : public attribute_info {
public:
    using attribute_info::attribute_info;
    struct Entry {
        unsigned startPc, length, nameIndex, descriptorIndex, index;
    };
    const std::vector<Entry>& getEntries() const { return entries; }

protected:
    bool loadBody(ClassFileInput& body, ClassFile& file) override;

private:
    std::vector<Entry> entries;
};

// ---- members ----

class MemberInfo {
public:
    MemberInfo() = default;
    virtual ~MemberInfo() = default;
    MemberInfo(MemberInfo&&) = default;
    MemberInfo& operator=(MemberInfo&&) = default;

    bool load(ClassFileInput& in, ClassFile& file);
    const char* getName() const { return name; }
    const char* getSignature() const { return descriptor; }
    JavaModifiers getAccessInfo() const { return access; }
    int getAttributeCount() const { return attributes.size(); }
    const attribute_info* attribute(int i) const { return attributes.at(i); }

protected:
    JavaModifiers access;
    const char* name = "";
    const char* descriptor = "";
    AttributeList attributes;
};

std::ostream& operator<<(std::ostream& out, const MemberInfo& member);

class FieldInfo : public MemberInfo {
public:
    // The field's ConstantValue attribute, or null.
    const ConstantValue_attribute* constantValue() const;
};

class MethodInfo : public MemberInfo {
public:
    // The first attribute whose name begins with "Code", or null.
    const attribute_info* code(const ClassFile& file) const;
};

// ---- the class file ----

class ClassFile {
public:
    // The reporter gets "Bad tag ..." and "Bad attribute ..." messages; the caller keeps it alive.
    explicit ClassFile(ClassPathReporter& messages);
    virtual ~ClassFile();
    ClassFile(const ClassFile&) = delete;
    ClassFile& operator=(const ClassFile&) = delete;

    // Reads a class file or an archive entry; false when it is missing, unreadable or malformed.
    bool load(const Fileunit& file, ArchiveDictionary& archives);
    bool load(std::istream& in);
    bool load(const unsigned char* bytes, size_t size);

    // A new, empty entry for the tag, made with makeEntry; null (and "Bad tag ..." posted) for an unknown tag.
    virtual cp_info* make_cp_info(int tag);
    // Makes a pool entry or an attribute in the file's entry storage, which lives until the file is cleared.
    template <typename T, typename... Args> T* makeEntry(Args&&... args)
    {
        void* at;
        if (entryLeft >= sizeof(T) + alignof(T)) {  // the usual case: room in the current block
            size_t pad = static_cast<size_t>(-reinterpret_cast<uintptr_t>(entryNext)) & (alignof(T) - 1);
            at = entryNext + pad;
            entryNext += pad + sizeof(T);
            entryLeft -= pad + sizeof(T);
        } else {
            at = allocateEntry(sizeof(T), alignof(T));
        }
        return new (at) T(std::forward<Args>(args)...);
    }
    // A new attribute for the name, made with makeEntry (the file destroys it when cleared); null when
    // the name is bad.
    virtual attribute_info* make_attribute_info(unsigned nameIndex);
    // The text of an attribute's name entry for the factories; null when the index is bad or the entry
    // is not a Utf8 entry ("Bad attribute: type <tag>" is posted then).
    const char* attributeName(unsigned nameIndex);

    const char* name() const { return thisClass ? thisClass->str() : ""; }
    const char* getSuper() const { return superClass ? superClass->str() : nullptr; }
    // For a member class that is not static (its own InnerClasses entry names an outer class and lacks
    // ACC_STATIC), the outer class's name: its constructors take the enclosing instance as their first
    // descriptor parameter. Null for top-level, static nested, local and anonymous classes.
    const char* enclosingInstanceClass() const;
    // For a member class (its own InnerClasses entry names an outer class), the outer class's name, and in
    // flags the access flags its source declared (private and protected among them, which a class file's own
    // flags do not hold). Null for top-level, local and anonymous classes.
    const char* memberClassOf(unsigned& flags) const;
    const char* getInterface(int i) const { return interfaces.at(static_cast<size_t>(i))->str(); }
    int n_interfaces() const { return static_cast<int>(interfaces.size()); }
    int n_fields() const { return static_cast<int>(fields.size()); }
    int n_methods() const { return static_cast<int>(methods.size()); }
    int n_attrs() const { return attributes.size(); }
    int n_constants() const { return constantCount; }
    const FieldInfo& field(int i) const { return fields.at(static_cast<size_t>(i)); }
    const MethodInfo& method(int i) const { return methods.at(static_cast<size_t>(i)); }
    const attribute_info* attribute(int i) const { return attributes.at(i); }
    bool isInterface() const { return access.hasModifier(JavaModifiers::INTERFACE); }
    JavaModifiers getAccessInfo() const { return access; }

    // The entry in slot i; null for an empty slot or an index outside 1 to constantCount - 1.
    const cp_info* constant(unsigned i) const
    {
        return i == 0 || i >= static_cast<unsigned>(constantCount) ? nullptr : constants[i];
    }
    // Resolves slot i in place and answers the final entry; null (and the file is malformed) for a
    // bad index, an empty slot, or entries that refer to each other in a circle.
    cp_info* rconstant(unsigned i);
    // The entry in slot i for a reference read from the file; notes a malformed file when absent.
    const cp_info* requireConstant(unsigned i, const char* what);

    // Why the last load failed (empty after success).
    const std::string& getProblem() const { return problem; }
    // Notes a malformed file; the load answers false.
    void malformed(const std::string& why);
    // Posts an error message to the reporter; the load answers false.
    void postError(const std::string& text);
    bool hasFailed() const { return failed; }

private:
    bool parse(ClassFileInput& in);
    bool readPool(ClassFileInput& in);
    bool readAttributes(ClassFileInput& in, AttributeList& into);
    void clear();
    void* allocateEntry(size_t size, size_t align);

    ClassPathReporter& messages;
    std::vector<char> image;  // the class file's bytes and a NUL: the Utf8 entries' texts live here
    std::vector<std::unique_ptr<unsigned char[]>> entryBlocks;
    unsigned char* entryNext = nullptr;
    size_t entryLeft = 0;
    size_t entryBlockSize = 4096;
    std::string sourceName = "<stream>";
    int constantCount = 0;
    std::vector<cp_info*> constants;  // in entryBlocks; slot 0 and the slot after a long or double are null
    std::vector<char> resolving;
    JavaModifiers access;
    const cp_info* thisClass = nullptr;
    const cp_info* superClass = nullptr;
    std::vector<const cp_info*> interfaces;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    AttributeList attributes;
    std::vector<attribute_info*> madeAttributes;  // in entryBlocks, destroyed by clear
    bool failed = false;
    std::string problem;

    friend class attribute_info;
    friend class Code_attribute;
    friend class MemberInfo;
};

// Reads the whole stream as a class file (ClassFile::load).
std::istream& operator>>(std::istream& in, ClassFile& file);
