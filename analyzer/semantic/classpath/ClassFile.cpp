// Class-file reading: the constant pool (with the entries of newer class files skipped as inert),
// class names, members and attributes, each reference checked before it is followed.
#include "ClassFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>

#include "ArchiveDictionary.h"
#include "ClassPathFatal.h"
#include "ClassPathReporter.h"
#include "Files.h"
#include "Fileunit.h"
#include "TimeLog.h"

// ---- input ----

int ClassFileInput::read_short_bytewise()
{
    // The mask removes any sign extension from read_byte before the bytes are joined, high byte
    // first. The cast then restores the sign of the whole: FF FE gives 0xFFFE and so -2.
    unsigned high = static_cast<unsigned>(read_byte()) & 0xFFu;
    unsigned low = static_cast<unsigned>(read_byte()) & 0xFFu;
    return static_cast<int16_t>((high << 8) | low);
}

// Big-endian, with the sum kept unsigned so that the shifts are well defined: the bytes 00 00 01
// 02 give 0, 0, 1 and then 258.
int32_t ClassFileInput::read_int_bytewise()
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | (static_cast<unsigned>(read_byte()) & 0xFFu);
    return static_cast<int32_t>(value);
}

// Skipping nothing counts as success even if take returns null for a count of 0.
bool ClassFileInput::skip(uint64_t count) { return take(count) != nullptr || count == 0; }

// ---- constant pool ----

bool cp_info::load(ClassFileInput&) { return true; }
void cp_info::dump(std::ostream&) const { }
std::ostream& operator<<(std::ostream& out, const cp_info& entry)
{
    entry.dump(out);
    return out;
}

bool CONSTANT_Utf8_info::load(ClassFileInput& in)
{
    // The length counts bytes and not characters. take checks that they are all there before text
    // is asked for them.
    unsigned length = in.read_u2();
    const unsigned char* at = in.take(length);
    if (!at)
        return false;
    bytes = in.text(at, length);
    size = length;
    return !in.truncated();
}

// The count is in two-byte units. The characters are stepped over and not kept.
bool CONSTANT_Unicode_info::load(ClassFileInput& in)
{
    unsigned count = in.read_u2();
    return in.skip(static_cast<uint64_t>(count) * 2) && !in.truncated();
}

bool CONSTANT_Integer_info::load(ClassFileInput& in)
{
    value = in.read_int();
    return !in.truncated();
}

bool CONSTANT_Float_info::load(ClassFileInput& in)
{
    // Keeps the raw bit pattern; nothing is converted to a floating-point number here.
    bits = in.read_u4();
    return !in.truncated();
}

bool CONSTANT_Long_info::load(ClassFileInput& in)
{
    // The high word comes first in the file, so the order of these two reads matters.
    high = in.read_u4();
    low = in.read_u4();
    return !in.truncated();
}

// Also serves as the test for a known inert tag: 0 means that the tag is none of these.
// make_cp_info and poolBytes both depend on that; tag 13, for example, gives 0 and ends up as a
// bad tag.
int CONSTANT_Inert_info::bodySize(int tag)
{
    switch (tag) {
    case 15: return 3;  // MethodHandle: kind, reference index
    case 16: return 2;  // MethodType
    case 17: return 4;  // Dynamic
    case 18: return 4;  // InvokeDynamic
    case 19: return 2;  // Module
    case 20: return 2;  // Package
    default: return 0;
    }
}

bool CONSTANT_Inert_info::load(ClassFileInput& in) { return in.skip(static_cast<uint64_t>(bodySize(tag))); }

// Only the index is stored while loading, since the entry it names may come later in the pool.
// resolve follows it once the whole pool has been read.
bool CONSTANT_Class_info_raw::load(ClassFileInput& in)
{
    nameIndex = in.read_u2();
    return !in.truncated();
}

cp_info* CONSTANT_Class_info_raw::resolve(ClassFile& file)
{
    // rconstant resolves the name first if need be and records the fault itself for a bad index or
    // a circle, so a null is simply passed on.
    cp_info* name = file.rconstant(nameIndex);
    return name ? file.makeEntry<CONSTANT_Class_info>(name->str()) : nullptr;
}

bool CONSTANT_String_info_raw::load(ClassFileInput& in)
{
    stringIndex = in.read_u2();
    return !in.truncated();
}

cp_info* CONSTANT_String_info_raw::resolve(ClassFile& file)
{
    cp_info* text = file.rconstant(stringIndex);
    return text ? file.makeEntry<CONSTANT_String_info>(text->str()) : nullptr;
}

bool CONSTANT_NameAndType_info_raw::load(ClassFileInput& in)
{
    nameIndex = in.read_u2();
    descriptorIndex = in.read_u2();
    return !in.truncated();
}

cp_info* CONSTANT_NameAndType_info_raw::resolve(ClassFile& file)
{
    // The descriptor is looked up only if the name was found, so the first fault is the one that
    // stops the work.
    cp_info* name = file.rconstant(nameIndex);
    cp_info* descriptor = name ? file.rconstant(descriptorIndex) : nullptr;
    return descriptor ? file.makeEntry<CONSTANT_NameAndType_info>(name->str(), descriptor->str()) : nullptr;
}

void ref_info::dump(std::ostream& out) const
{
    out << className << "::";
    if (nameAndType)
        nameAndType->dump(out);
}

bool ref_info_raw::load(ClassFileInput& in)
{
    classIndex = in.read_u2();
    nameAndTypeIndex = in.read_u2();
    return !in.truncated();
}

cp_info* ref_info_raw::resolve(ClassFile& file)
{
    cp_info* owner = file.rconstant(classIndex);
    cp_info* member = owner ? file.rconstant(nameAndTypeIndex) : nullptr;
    if (!member)
        return nullptr;
    // Any valid index may be given here, so the tag must be checked before the cast. rconstant
    // returns the resolved form, hence tag 12 means a CONSTANT_NameAndType_info and not its raw
    // predecessor.
    if (member->type() != 12) {
        file.malformed("member reference to a constant of tag " + std::to_string(member->type()));
        return nullptr;
    }
    auto* nameAndType = static_cast<CONSTANT_NameAndType_info*>(member);
    // One raw class serves tags 9, 10 and 11, and the final type is chosen here. make_cp_info
    // creates it for these three only, so the default is tag 11.
    switch (tag) {
    case 9: return file.makeEntry<CONSTANT_Fieldref_info>(owner->str(), nameAndType);
    case 10: return file.makeEntry<CONSTANT_Methodref_info>(owner->str(), nameAndType);
    default: return file.makeEntry<CONSTANT_InterfaceMethodref_info>(owner->str(), nameAndType);
    }
}

// ---- attributes ----

const attribute_info* AttributeList::at(int i) const
{
    // items is a plain pointer array without a check of its own, so a negative index or one at or
    // past count must be stopped here.
    if (i < 0 || i >= count)
        throw std::out_of_range("attribute index " + std::to_string(i));
    return items[i];
}

std::ostream& operator<<(std::ostream& out, const attribute_info& attribute)
{
    attribute.dump(out);
    return out;
}

// Cuts the body out by its recorded length and lets loadBody read from that piece alone. The outer
// input has then moved past the whole attribute, whatever part of the body was used.
bool attribute_info::load(ClassFileInput& in, ClassFile& file)
{
    uint32_t length = in.read_u4();
    const unsigned char* at = in.truncated() ? nullptr : in.take(length);
    // A null for a length of 0 is not an error: an attribute may have an empty body.
    if (!at && length > 0) {
        file.malformed(std::string("attribute ") + name + " runs past the end of the file");
        return false;
    }
    ClassFileInput body(at, at ? length : 0);
    if (!loadBody(body, file))
        return false;
    // The loadBody methods do not report a short body themselves. They let it run out, and this
    // one check turns that into a message with the attribute's name.
    if (body.truncated()) {
        file.malformed(std::string("attribute ") + name + " is shorter than its contents");
        return false;
    }
    return true;
}

bool SourceFile_attribute::loadBody(ClassFileInput& body, ClassFile&)
{
    sourceFileIndex = body.read_u2();
    return true;
}

bool ConstantValue_attribute::loadBody(ClassFileInput& body, ClassFile&)
{
    valueIndex = body.read_u2();
    return true;
}

// Reads the fixed fields, the byte code, the exception table and then the nested attributes, in
// file order. The nested ones go back through ClassFile::readAttributes, limited to this body.
bool Code_attribute::loadBody(ClassFileInput& body, ClassFile& file)
{
    maxStack = body.read_u2();
    maxLocals = body.read_u2();
    uint32_t codeLength = body.read_u4();
    const unsigned char* at = body.take(codeLength);
    if (!at)
        return true;  // reported as a short attribute
    code.assign(at, at + codeLength);
    unsigned tableLength = body.read_u2();
    // An exception table entry has 8 bytes. If the table cannot fit, the skip drives the body past
    // its end, which attribute_info::load reports, and no table is allocated for a false count.
    if (static_cast<uint64_t>(tableLength) * 8 > body.remaining())
        return body.skip(static_cast<uint64_t>(tableLength) * 8), true;
    exceptionTable.resize(tableLength);
    // Braces evaluate their elements from left to right, so the fields are filled in file order.
    // Arguments of an ordinary call would not have that guarantee.
    for (excepTION_info& e : exceptionTable)
        e = {body.read_u2(), body.read_u2(), body.read_u2(), body.read_u2()};
    return file.readAttributes(body, attributes);
}

bool Exceptions_attribute::loadBody(ClassFileInput& body, ClassFile&)
{
    unsigned count = body.read_u2();
    // The same scheme as for the exception table, with 2 bytes per index: a count of 10 needs 20
    // remaining bytes, otherwise the body is overrun on purpose and reported as short.
    if (static_cast<uint64_t>(count) * 2 > body.remaining())
        return body.skip(static_cast<uint64_t>(count) * 2), true;
    classIndices.resize(count);
    for (unsigned& index : classIndices)
        index = body.read_u2();
    return true;
}

bool LineNumberTable_attribute::loadBody(ClassFileInput& body, ClassFile&)
{
    unsigned count = body.read_u2();
    // Each entry is two 16-bit values, so 4 bytes. The check precedes the resize, which keeps the
    // allocation within what the body can fill.
    if (static_cast<uint64_t>(count) * 4 > body.remaining())
        return body.skip(static_cast<uint64_t>(count) * 4), true;
    entries.resize(count);
    for (Entry& e : entries)
        e = {body.read_u2(), body.read_u2()};
    return true;
}

bool LocalVariableTable_attribute::loadBody(ClassFileInput& body, ClassFile&)
{
    unsigned count = body.read_u2();
    // Five 16-bit values make 10 bytes per entry.
    if (static_cast<uint64_t>(count) * 10 > body.remaining())
        return body.skip(static_cast<uint64_t>(count) * 10), true;
    entries.resize(count);
    for (Entry& e : entries)
        e = {body.read_u2(), body.read_u2(), body.read_u2(), body.read_u2(), body.read_u2()};
    return true;
}

bool InnerClasses_attribute::loadBody(ClassFileInput& body, ClassFile&)
{
    unsigned count = body.read_u2();
    // Four 16-bit values make 8 bytes per entry. The indices are stored unchecked; memberClassOf
    // checks them when it follows them.
    if (static_cast<uint64_t>(count) * 8 > body.remaining())
        return body.skip(static_cast<uint64_t>(count) * 8), true;
    entries.resize(count);
    for (Entry& e : entries)
        e = {body.read_u2(), body.read_u2(), body.read_u2(), body.read_u2()};
    return true;
}

// ---- members ----

bool MemberInfo::load(ClassFileInput& in, ClassFile& file)
{
    access = static_cast<int>(in.read_u2());
    unsigned nameIndex = in.read_u2();
    unsigned descriptorIndex = in.read_u2();
    // One check after the three reads is enough, because none of the values is used before it.
    if (in.truncated()) {
        file.malformed("it ends inside its members");
        return false;
    }
    // requireConstant records which of the two indices was bad. The descriptor is tried only after
    // the name, so just one fault arises.
    const cp_info* nameEntry = file.requireConstant(nameIndex, "member name");
    const cp_info* descriptorEntry = nameEntry ? file.requireConstant(descriptorIndex, "member descriptor") : nullptr;
    if (!descriptorEntry)
        return false;
    name = nameEntry->str();
    descriptor = descriptorEntry->str();
    return file.readAttributes(in, attributes);
}

std::ostream& operator<<(std::ostream& out, const MemberInfo& member)
{
    dumpModifiers(out, member.getAccessInfo());
    return out << member.getName() << ' ' << member.getSignature();
}

// Returns the first attribute of that type, or null for a field that has none.
const ConstantValue_attribute* FieldInfo::constantValue() const
{
    for (const attribute_info* attribute : attributes)
        if (auto* value = dynamic_cast<const ConstantValue_attribute*>(attribute))
            return value;
    return nullptr;
}

const attribute_info* MethodInfo::code(const ClassFile&) const
{
    for (const attribute_info* attribute : attributes)
        if (std::strncmp(attribute->getName(), "Code", 4) == 0)
            return attribute;
    return nullptr;
}

// ---- the class file ----

ClassFile::ClassFile(ClassPathReporter& messages) : messages(messages) { }

// Needed although the members free themselves: the attributes live in raw blocks, and their
// destructors run only when clear calls them.
ClassFile::~ClassFile() { clear(); }

// Brings the object back to empty before each load and at destruction. sourceName is left alone on
// purpose of order: load(const Fileunit&) sets it before the load that calls this, and readPool
// uses it in its messages.
void ClassFile::clear()
{
    attributes = AttributeList();
    methods.clear();
    fields.clear();
    interfaces.clear();
    thisClass = superClass = nullptr;
    constants.clear();  // the entries own nothing: their storage goes at once
    // Attributes own vectors, so each is destroyed explicitly. This must happen before entryBlocks
    // is cleared, which frees the memory they stand in.
    for (attribute_info* attribute : madeAttributes)
        attribute->~attribute_info();
    madeAttributes.clear();
    entryBlocks.clear();
    // The pointer went stale with the blocks; null makes the next allocateEntry open a new one.
    entryNext = nullptr;
    entryLeft = 0;
    image.clear();
    resolving.clear();
    constantCount = 0;
    access = 0;
    failed = false;
    problem.clear();
}

// Keeps the first reason only. Later faults are often consequences of it, and failed stays set
// until clear.
void ClassFile::malformed(const std::string& why)
{
    if (!failed)
        problem = why;
    failed = true;
}

// Reports at once through the reporter and also marks the file as failed, whereas malformed just
// stores the reason.
void ClassFile::postError(const std::string& text)
{
    messages.error(text);
    malformed(text);
}

// Checks an index without resolving anything. It is for the part after the constant pool, where
// readPool has already put the final entries in place.
const cp_info* ClassFile::requireConstant(unsigned i, const char* what)
{
    const cp_info* entry = constant(i);
    if (!entry)
        malformed(std::string("bad ") + what + " index " + std::to_string(i));
    return entry;
}

// Resolves on demand: an entry that refers to another calls back here through resolve, so the
// order of entries in the pool does not matter.
cp_info* ClassFile::rconstant(unsigned i)
{
    cp_info* entry = const_cast<cp_info*>(constant(i));
    if (!entry) {
        malformed("bad constant pool index " + std::to_string(i));
        return nullptr;
    }
    // The mark is set while an entry is being resolved. If entry 5 is a class whose name index is
    // 5, resolving it asks for 5 again and is caught here instead of recursing without end.
    if (resolving[i]) {
        malformed("constant pool entries refer to each other in a circle");
        return nullptr;
    }
    resolving[i] = 1;
    cp_info* final = entry->resolve(*this);
    resolving[i] = 0;
    // Later lookups then find the final form directly. On failure the raw entry stays in its slot.
    if (final && final != entry)
        constants[i] = final;  // the raw entry's storage goes with the file
    return final;
}

// Hands out storage from the current block by moving a pointer forward. Single pieces are not
// freed; the blocks go together in clear. A new block leaves the older ones where they are, so
// pointers into them stay valid.
void* ClassFile::allocateEntry(size_t size, size_t align)
{
    // The distance to the next multiple of align, which must be a power of two: for an address
    // ending in 5 and an alignment of 8 it is -5 & 7 = 3.
    size_t pad = static_cast<size_t>(-reinterpret_cast<uintptr_t>(entryNext)) & (align - 1);
    if (!entryNext || pad + size > entryLeft) {
        // Adding align leaves room for the padding, so a piece larger than the planned block still
        // fits into the one made for it.
        size_t blockSize = std::max(entryBlockSize, size + align);
        entryBlocks.emplace_back(new unsigned char[blockSize]);
        entryNext = entryBlocks.back().get();
        entryLeft = blockSize;
        // The first block is sized by readPool for the pool. The one after it starts at 1024, then
        // 2048, and from 4096 on the planned size no longer grows.
        entryBlockSize = entryBlocks.size() == 1 ? 1024 : std::min<size_t>(blockSize * 2, 4096);
        pad = static_cast<size_t>(-reinterpret_cast<uintptr_t>(entryNext)) & (align - 1);
    }
    void* at = entryNext + pad;
    entryNext += pad + size;
    entryLeft -= pad + size;
    return at;
}

// Makes an empty entry for the tag; the caller loads it. Tags 7 to 12 get a raw form that holds
// indices until it is resolved.
cp_info* ClassFile::make_cp_info(int tag)
{
    switch (tag) {
    case 1: return makeEntry<CONSTANT_Utf8_info>();
    case 2: return makeEntry<CONSTANT_Unicode_info>();
    case 3: return makeEntry<CONSTANT_Integer_info>();
    case 4: return makeEntry<CONSTANT_Float_info>();
    case 5: return makeEntry<CONSTANT_Long_info>();
    case 6: return makeEntry<CONSTANT_Double_info>();
    case 7: return makeEntry<CONSTANT_Class_info_raw>();
    case 8: return makeEntry<CONSTANT_String_info_raw>();
    case 9:
    case 10:
    case 11: return makeEntry<ref_info_raw>(tag);
    case 12: return makeEntry<CONSTANT_NameAndType_info_raw>();
    default:
        if (CONSTANT_Inert_info::bodySize(tag) > 0)
            return makeEntry<CONSTANT_Inert_info>(tag);
        // The tag is printed as a signed byte, so 200 appears as -56.
        postError("Bad tag in .class file (" + std::to_string(static_cast<signed char>(tag)) + ")");
        return nullptr;
    }
}

const char* ClassFile::attributeName(unsigned nameIndex)
{
    const cp_info* entry = requireConstant(nameIndex, "attribute name");
    if (!entry)
        return nullptr;
    // The name must be a Utf8 entry, tag 1, since its text decides which class reads the
    // attribute.
    if (entry->type() != 1) {
        postError("Bad attribute: type " + std::to_string(entry->type()));
        return nullptr;
    }
    return entry->str();
}

attribute_info* ClassFile::make_attribute_info(unsigned nameIndex)
{
    const char* name = attributeName(nameIndex);
    if (!name)
        return nullptr;
    auto startsWith = [name](const char* word) { return std::strncmp(name, word, std::strlen(word)) == 0; };
    if (startsWith("SourceFile"))
        return makeEntry<SourceFile_attribute>(name);
    if (startsWith("ConstantValue"))
        return makeEntry<ConstantValue_attribute>(name);
    if (startsWith("Code"))
        return makeEntry<Code_attribute>(name);
    if (startsWith("LineNumberTable"))
        return makeEntry<LineNumberTable_attribute>(name);
    if (startsWith("LocalVariableTable"))
        return makeEntry<LocalVariableTable_attribute>(name);
    if (startsWith("InnerClasses"))
        return makeEntry<InnerClasses_attribute>(name);
    // Other attributes get the base type. Their length is still honoured by attribute_info::load,
    // so reading goes on correctly behind them.
    return makeEntry<attribute_info>(name);
}

const char* ClassFile::enclosingInstanceClass() const
{
    // A member class that is not static has an enclosing instance of its outer class.
    unsigned flags = 0;
    const char* outer = memberClassOf(flags);
    // 0x0008 is the static flag. It is tested only after outer is known to be set, because
    // memberClassOf leaves flags untouched when it returns null.
    return outer != nullptr && (flags & 0x0008) == 0 ? outer : nullptr;
}

const char* ClassFile::memberClassOf(unsigned& flags) const
{
    // The InnerClasses table can also list other classes that this one mentions, so the entry has
    // to be found by the class's own name.
    const char* own = name();
    for (const attribute_info* attribute : attributes) {
        auto* inner = dynamic_cast<const InnerClasses_attribute*>(attribute);
        if (!inner)
            continue;
        for (const InnerClasses_attribute::Entry& e : inner->getEntries()) {
            // Indices in this attribute were not checked at load time, so a missing entry or one
            // that is not a class (tag 7) is passed over.
            const cp_info* innerClass = constant(e.innerIndex);
            if (!innerClass || innerClass->type() != 7 || std::strcmp(innerClass->str(), own) != 0)
                continue;
            // Only the class's own entry counts; an outer index of 0 marks a local or anonymous class.
            const cp_info* outerClass = constant(e.outerIndex);
            if (!outerClass || outerClass->type() != 7)
                return nullptr;
            flags = e.flags;
            return outerClass->str();
        }
    }
    return nullptr;
}

bool ClassFile::readAttributes(ClassFileInput& in, AttributeList& into)
{
    unsigned count = in.read_u2();
    // An attribute takes at least 6 bytes, 2 for the name index and 4 for the length. A count of
    // 100 with fewer than 600 bytes left is refused before anything is allocated.
    if (in.truncated() || static_cast<uint64_t>(count) * 6 > in.remaining()) {
        malformed("attribute count runs past the end of the file");
        return false;
    }
    into = AttributeList();
    // The pointer array comes from the same blocks as the entries, so it needs no freeing of its
    // own and is gone after clear.
    if (count > 0)
        into.items =
            static_cast<attribute_info**>(allocateEntry(sizeof(attribute_info*) * count, alignof(attribute_info*)));
    for (unsigned i = 0; i < count; ++i) {
        unsigned nameIndex = in.read_u2();
        attribute_info* attribute = make_attribute_info(nameIndex);
        if (!attribute)
            return false;
        // Registered before it is loaded, so that clear destroys it even if its load fails
        // halfway. count grows with each attribute made, so the list holds no unset pointers after
        // an early return.
        madeAttributes.push_back(attribute);
        into.items[into.count++] = attribute;
        if (!attribute->load(in, *this))
            return false;
    }
    return true;
}

namespace {

// An entry's share of the storage, its alignment padding included (no entry needs more than 8).
template <typename T> constexpr size_t entryBytes()
{
    // Rounds up to a multiple of 8, so a size of 20 counts as 24. The assertion secures that this
    // covers the padding allocateEntry may add.
    static_assert(alignof(T) <= 8);
    return (sizeof(T) + 7) & ~size_t{7};
}

// The entry storage that the constant pool at in takes: each entry, and the final form of those that refer
// to others. A first pass over a copy of the input, so that one block holds the pool with little to spare;
// where the bytes end early the sum so far is as good as any (the real pass reports the fault).
size_t poolBytes(ClassFileInput in, int constantCount)
{
    size_t bytes = 0;
    // The conditions stop the walk at the end of the bytes, so a large constantCount cannot
    // inflate the estimate beyond what the input holds.
    for (int i = 1; i < constantCount && !in.atEnd() && !in.truncated(); ++i) {
        int tag = in.read_byte() & 0xFF;
        switch (tag) {
        case 1:
            bytes += entryBytes<CONSTANT_Utf8_info>();
            in.skip(in.read_u2());
            break;
        case 2:
            bytes += entryBytes<CONSTANT_Unicode_info>();
            in.skip(uint64_t{in.read_u2()} * 2);
            break;
        case 3:
            bytes += entryBytes<CONSTANT_Integer_info>();
            in.skip(4);
            break;
        case 4:
            bytes += entryBytes<CONSTANT_Float_info>();
            in.skip(4);
            break;
        case 5:
            bytes += entryBytes<CONSTANT_Long_info>();
            in.skip(8);
            // A long or double takes two pool indices, and this must match the same step in
            // readPool. Without it the walk would expect one entry too many.
            ++i;
            break;
        case 6:
            bytes += entryBytes<CONSTANT_Double_info>();
            in.skip(8);
            ++i;
            break;
        case 7:
            bytes += entryBytes<CONSTANT_Class_info_raw>() + entryBytes<CONSTANT_Class_info>();
            in.skip(2);
            break;
        case 8:
            bytes += entryBytes<CONSTANT_String_info_raw>() + entryBytes<CONSTANT_String_info>();
            in.skip(2);
            break;
        case 9:
        case 10:
        case 11:
            // The final type depends on the tag, so the largest of the three is counted for each.
            bytes += entryBytes<ref_info_raw>() +
                     std::max({entryBytes<CONSTANT_Fieldref_info>(), entryBytes<CONSTANT_Methodref_info>(),
                               entryBytes<CONSTANT_InterfaceMethodref_info>()});
            in.skip(4);
            break;
        case 12:
            bytes += entryBytes<CONSTANT_NameAndType_info_raw>() + entryBytes<CONSTANT_NameAndType_info>();
            in.skip(4);
            break;
        default:
            // An unknown tag has no known length, so the walk cannot continue. readPool meets the
            // same tag and reports it.
            if (CONSTANT_Inert_info::bodySize(tag) == 0)
                return bytes;
            bytes += entryBytes<CONSTANT_Inert_info>();
            in.skip(static_cast<uint64_t>(CONSTANT_Inert_info::bodySize(tag)));
        }
    }
    return bytes;
}

}  // namespace

bool ClassFile::readPool(ClassFileInput& in)
{
    // One block for the whole pool and the first attributes; the later blocks start small (see
    // allocateEntry), so that a class file keeps little unused storage.
    entryBlockSize = poolBytes(in, constantCount) + 256;
    // Slots start as null, and slot 0 and the second slot of a long or double stay so. An index
    // that names one of them finds no entry.
    constants.assign(static_cast<size_t>(constantCount), nullptr);
    resolving.assign(static_cast<size_t>(constantCount), 0);
    for (int i = 1; i < constantCount; ++i) {
        if (in.atEnd())
            classPathFatal("Truncated .class file " + sourceName + ": it ends inside its constant pool");
        int tag = in.read_byte();
        // The mask makes the tag a value from 0 to 255, whatever sign read_byte gave it.
        cp_info* entry = make_cp_info(tag & 0xFF);
        if (!entry)
            return false;
        constants[static_cast<size_t>(i)] = entry;
        if (!entry->load(in) || in.truncated())
            classPathFatal("Truncated .class file " + sourceName + ": it ends inside its constant pool");
        int type = entry->type();
        // Tags 5 and 6 are long and double. The index after them is unusable by the class-file
        // format, and no bytes belong to it.
        if (type == 5 || type == 6)
            ++i;
    }
    // Only the entries that refer to others (tags 7 to 12) have anything to resolve; the rest stand for
    // themselves.
    for (int i = 1; i < constantCount; ++i) {
        cp_info* entry = constants[static_cast<size_t>(i)];
        if (!entry)
            continue;
        int type = entry->type();
        // After this pass the slots of tags 7 to 12 hold final entries, which the rest of the
        // parsing relies on. One that was already resolved for another is just looked up again.
        if (type >= 7 && type <= 12 && !rconstant(static_cast<unsigned>(i)))
            return false;
    }
    return true;
}

// Reads the parts strictly in file order, as each starts where the one before ended. A fault is
// recorded through malformed or postError, and parsing stops there.
bool ClassFile::parse(ClassFileInput& in)
{
    if (in.read_u4() != 0xCAFEBABEu)
        in.read_u4();
    in.read_u2();  // minor version: any version is accepted
    in.read_u2();  // major version
    constantCount = static_cast<int>(in.read_u2());
    if (in.truncated()) {
        malformed("it ends before its constant pool");
        return false;
    }
    if (!readPool(in))
        return false;

    access = static_cast<int>(in.read_u2());
    unsigned thisIndex = in.read_u2();
    unsigned superIndex = in.read_u2();
    if (in.truncated()) {
        malformed("it ends after its constant pool");
        return false;
    }
    thisClass = requireConstant(thisIndex, "this class");
    // Index 0 is allowed for the super class and leaves superClass null, as in java.lang.Object,
    // which has none.
    if (!thisClass || (superIndex != 0 && !(superClass = requireConstant(superIndex, "super class"))))
        return false;

    unsigned interfaceCount = in.read_u2();
    // Each interface is a 2-byte index, so the count is compared with the bytes left before the
    // loop starts.
    if (in.truncated() || static_cast<uint64_t>(interfaceCount) * 2 > in.remaining()) {
        malformed("interface count runs past the end of the file");
        return false;
    }
    for (unsigned i = 0; i < interfaceCount; ++i) {
        const cp_info* entry = requireConstant(in.read_u2(), "interface");
        if (!entry)
            return false;
        interfaces.push_back(entry);
    }

    unsigned fieldCount = in.read_u2();
    // A member has at least 8 bytes: access, name, descriptor and attribute count. The check keeps
    // a false count from making resize allocate thousands of empty members; the methods are
    // treated alike.
    if (in.truncated() || static_cast<uint64_t>(fieldCount) * 8 > in.remaining()) {
        malformed("field count runs past the end of the file");
        return false;
    }
    fields.resize(fieldCount);
    for (FieldInfo& field : fields)
        if (!field.load(in, *this))
            return false;
    unsigned methodCount = in.read_u2();
    if (in.truncated() || static_cast<uint64_t>(methodCount) * 8 > in.remaining()) {
        malformed("method count runs past the end of the file");
        return false;
    }
    methods.resize(methodCount);
    for (MethodInfo& method : methods)
        if (!method.load(in, *this))
            return false;
    // The class's own attributes come last. Testing failed as well catches a fault that was
    // recorded without a false return on the way.
    return readAttributes(in, attributes) && !failed;
}

bool ClassFile::load(const unsigned char* bytes, size_t size)
{
    clear();
    // Exactly the bytes and the NUL: a push_back past the assigned size would double the capacity.
    image.reserve(size + 1);
    // A copy is kept because the caller's bytes may be gone after the call: two of the other load
    // methods pass a local buffer.
    image.assign(reinterpret_cast<const char*>(bytes), reinterpret_cast<const char*>(bytes) + size);
    image.push_back('\0');
    ClassFileInput in(bytes, size);
    // Must follow the last change to image, since growing it could move its data, and precede
    // parse, whose Utf8 entries take their text through this input.
    in.shadowWith(image.data());
    // The return value can be ignored because the result is taken from failed, which the faults
    // set.
    parse(in);
    return !failed;
}

bool ClassFile::load(std::istream& in)
{
    // Reads to the end of the stream, since the parser works on a complete block of bytes.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return load(bytes.data(), bytes.size());
}

std::istream& operator>>(std::istream& in, ClassFile& file)
{
    // A bad class file does not show in the state of the stream; the outcome is kept in the
    // ClassFile.
    file.load(in);
    return in;
}

bool ClassFile::load(const Fileunit& file, ArchiveDictionary& archives)
{
    TimeLog* timer = TimeLog::openLog("ClassFile::load");
    struct stat info;
    // For a class inside an archive this tests the archive file. A path that does not exist ends
    // the load quietly, without a message.
    if (::stat(file.pathText().c_str(), &info) != 0)
        return false;
    std::vector<unsigned char> bytes;
    std::string text;
    const unsigned char* data = nullptr;
    size_t size = 0;
    if (file.isArchive()) {
        if (TimeLog::isLogging())
            timer->startLog("Loading class file " + file.entryText());
        // An entry of 0 bytes is treated like a missing one, so the parser is not started on it.
        if (!archives.extract(file.pathText().c_str(), file.entryText().c_str(), bytes) || bytes.empty())
            return false;
        // Set before the bytes are parsed, because readPool names the source when a file ends too
        // early.
        sourceName = file.entryText() + " in " + file.pathText();
        data = bytes.data();
        size = bytes.size();
    } else {
        if (TimeLog::isLogging())
            timer->startLog("Loading class file " + file.pathText());
        // Only a regular file within the bounds of an archive entry and of what is left of the run's
        // class bytes: a device or a FIFO named like a class file could be read for ever.
        int64_t& left = archives.classBytesLeft();
        // The smaller of the two limits applies: with 1000 bytes left of the budget, that is the
        // bound even where a single entry could be larger.
        if (Files::readWhole(file.pathText(), std::min(Archive::MAX_ENTRY_SIZE, left), text) != 0)
            return false;
        // left is a reference, so the bytes are charged to the count kept by archives and lower
        // the bound for the next file. A failed read returns earlier and charges nothing.
        left -= static_cast<int64_t>(text.size());
        sourceName = file.pathText();
        data = reinterpret_cast<const unsigned char*>(text.data());
        size = text.size();
    }
    // data points into bytes or text, which must live until this call is over; that is why both
    // are declared outside the branches.
    bool ok = load(data, size);
    timer->stopLog();
    return ok;
}
