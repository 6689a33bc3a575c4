// ClassFile: javac-made class files read from directories and archives, rt7.jar whole, and a table
// of hostile class files (bad tags, indexes, counts, lengths, cycles, truncation).
#include "ClassFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "Archive.h"
#include "ArchiveDictionary.h"
#include "ClassPathReporter.h"
#include "ClassPathTestFixtures.h"
#include "Fileunit.h"

namespace {

// Keeps reported error texts in the order they arrive, so a test can compare the whole list, or
// its emptiness, after a load. The reporter is declared before the ClassFile that takes it and so
// outlives it.
struct CollectingReporter : ClassPathReporter {
    std::vector<std::string> errors;
    void error(const std::string& text) override { errors.push_back(text); }
};

// Offset just past the constant pool of a well-formed class file.
size_t poolEnd(const std::vector<unsigned char>& c)
{
    // The entries start at byte 10, after the 4-byte magic, two 2-byte version numbers and the
    // 2-byte count in bytes 8 and 9. The count is one more than the last slot, which is why the
    // loop starts at 1. Nothing here checks bounds, so the input must be a complete class file.
    size_t at = 10;
    unsigned count = (c[8] << 8) | c[9];
    for (unsigned i = 1; i < count; ++i) {
        unsigned tag = c[at++];
        switch (tag) {
        // A Utf8 entry is a 2-byte length and that many bytes. For "A" the bytes after the tag are
        // 00 01 41, so the position moves by 2 + 1 = 3.
        case 1: at += 2 + ((c[at] << 8) | c[at + 1]); break;
        case 5:
        case 6:
            // Long and Double hold 8 bytes and take two slots. Without the extra step of i the
            // loop would look for one entry too many and run into the bytes after the pool.
            at += 8;
            ++i;
            break;
        case 7:
        case 8:
        case 16:
        case 19:
        case 20: at += 2; break;
        // A method handle is the odd size out: a 1-byte kind and a 2-byte index.
        case 15: at += 3; break;
        // The remaining tags of a well-formed file carry 4 bytes: Integer and Float a value, the
        // member references, NameAndType and the two dynamic kinds a pair of 2-byte indexes.
        default: at += 4; break;
        }
    }
    return at;
}

// Outcome of one load, kept after the ClassFile is gone. The two texts are separate channels:
// errors holds what went to the reporter, problem what the ClassFile gives as its own reason. Most
// rejections in the tables below fill only the second.
struct Loaded {
    bool ok;
    std::vector<std::string> errors;
    std::string problem;
};

Loaded loadBytes(const std::vector<unsigned char>& bytes)
{
    CollectingReporter reporter;
    ClassFile file(reporter);
    bool ok = file.load(bytes.data(), bytes.size());
    return {ok, reporter.errors, file.getProblem()};
}

// Finds the first field or method of that name, or null. The descriptor is not compared, so of
// several overloads only the first can be reached this way. The result points into the given
// ClassFile and must not be used after it is gone.
const MemberInfo* findMember(const ClassFile& file, const std::string& name, bool method)
{
    int n = method ? file.n_methods() : file.n_fields();
    for (int i = 0; i < n; ++i) {
        // Methods and fields are different types, so one branch is cast to the shared base to give
        // the conditional a common type.
        const MemberInfo& m = method ? static_cast<const MemberInfo&>(file.method(i)) : file.field(i);
        if (name == m.getName())
            return &m;
    }
    return nullptr;
}

// Compares a loaded p/Point with what its Java source declares, so that the same checks serve each
// place it can be read from. The ASSERT macros return from this function only; the calling test
// goes on after a failure here.
void checkPoint(const ClassFile& file)
{
    EXPECT_STREQ(file.name(), "p/Point");
    EXPECT_STREQ(file.getSuper(), "p/Base");
    ASSERT_EQ(file.n_interfaces(), 2);
    EXPECT_STREQ(file.getInterface(0), "p/Shape");
    EXPECT_STREQ(file.getInterface(1), "java/io/Serializable");
    EXPECT_EQ(file.getAccessInfo().getBits() & 0x7FF, 0x31);  // public final, and the super bit 0x20
    EXPECT_FALSE(file.isInterface());
    struct Field {
        const char* name;
        const char* descriptor;
        // Access bits are compared whole, with no mask. 0x19 is public 0x1 + static 0x8 + final
        // 0x10, and the 0xC0 of note is volatile 0x40 + transient 0x80.
        int access;
    } fields[] = {{"ORIGIN", "I", 0x19}, {"BIG", "J", 0x19},   {"NAME", "Ljava/lang/String;", 0x19},
                  {"HALF", "D", 0x19},   {"shared", "I", 0x1}, {"x", "I", 0x2},
                  {"values", "[J", 0x4}, {"grid", "[[I", 0},   {"note", "Ljava/lang/String;", 0xC0}};
    ASSERT_EQ(file.n_fields(), 9);
    for (const Field& f : fields) {
        const MemberInfo* m = findMember(file, f.name, false);
        ASSERT_NE(m, nullptr) << f.name;
        EXPECT_STREQ(m->getSignature(), f.descriptor) << f.name;
        EXPECT_EQ(m->getAccessInfo().getBits(), f.access) << f.name;
    }
    // Constant values: the ConstantValue attribute points at the pool entry of the value.
    auto valueOf = [&](const char* name) {
        // The result of findMember is used without a null check, which relies on the loop above
        // having asserted that each of these fields exists. The static_cast holds because the last
        // argument false asks for a field.
        const ConstantValue_attribute* v =
            static_cast<const FieldInfo*>(findMember(file, name, false))->constantValue();
        // A field without a ConstantValue attribute gives null, as the last check for x expects.
        return v ? file.constant(v->getValueIndex()) : nullptr;
    };
    ASSERT_NE(valueOf("ORIGIN"), nullptr);
    // These casts are not checked at run time. They are right only while the fields keep their
    // declared types in the Java source: int, long and String.
    EXPECT_EQ(static_cast<const CONSTANT_Integer_info*>(valueOf("ORIGIN"))->getValue(), 7);
    // A value above 32 bits shows that both halves are read and joined in the right order: 1 << 40
    // has 256 in its high word and 0 in its low one, so swapped halves would give 256.
    EXPECT_EQ(static_cast<const CONSTANT_Long_info*>(valueOf("BIG"))->getValue(), int64_t(1) << 40);
    EXPECT_STREQ(static_cast<const CONSTANT_String_info*>(valueOf("NAME"))->getText(), "point");
    // Pool tag 6 is Double.
    EXPECT_EQ(valueOf("HALF")->type(), 6);
    EXPECT_EQ(valueOf("x"), nullptr);

    struct Method {
        const char* name;
        const char* descriptor;
        int access;
        // Whether the method must have a Code attribute. The native method nat is the one without.
        bool code;
    } methods[] = {{"<init>", "(I)V", 0x1, true},
                   {"m", "(I)V", 0x1, true},
                   {"names", "()Ljava/util/List;", 0x21, true},
                   {"nat", "()V", 0x100, false},
                   {"<clinit>", "()V", 0x8, true}};
    for (const Method& m : methods) {
        const MethodInfo* info = static_cast<const MethodInfo*>(findMember(file, m.name, true));
        ASSERT_NE(info, nullptr) << m.name;
        EXPECT_STREQ(info->getSignature(), m.descriptor) << m.name;
        EXPECT_EQ(info->getAccessInfo().getBits(), m.access) << m.name;
        EXPECT_EQ(info->code(file) != nullptr, m.code) << m.name;
    }
    // javac puts the body of a lambda into a synthetic method with a name of this form. Only its
    // presence is checked.
    EXPECT_NE(findMember(file, "lambda$area$0", true), nullptr);
    std::ostringstream dumped;
    dumped << *findMember(file, "values", false);
    EXPECT_EQ(dumped.str(), "protected values [J");
}

}  // namespace

TEST(ClasspathClassFile, ReadsJavacClassFilesFromDirectoriesAndArchives)
{
    const ClassPathFixtures& f = classPathFixtures();
    ArchiveDictionary archives;
    // The same class comes from a plain file, an uncompressed jar entry and a compressed one. A
    // Fileunit of one argument names a file, one of two arguments an archive and the entry in it.
    for (const Fileunit& unit : {Fileunit(f.classes + "/p/Point.class"), Fileunit(f.storedJar, "p/Point.class"),
                                 Fileunit(f.deflatedJar, "p/Point.class")}) {
        CollectingReporter reporter;
        ClassFile file(reporter);
        ASSERT_TRUE(file.load(unit, archives)) << unit.name() << " " << file.getProblem();
        EXPECT_TRUE(reporter.errors.empty());
        checkPoint(file);
    }
    CollectingReporter reporter;
    ClassFile nested(reporter);
    ASSERT_TRUE(nested.load(Fileunit(f.deflatedJar, "p/Point$Inner.class"), archives));
    EXPECT_STREQ(nested.name(), "p/Point$Inner");
    // An inner member class's constructors take the enclosing instance first; a static one's do not.
    EXPECT_STREQ(nested.enclosingInstanceClass(), "p/Point");
    ClassFile point(reporter);
    ASSERT_TRUE(point.load(Fileunit(f.deflatedJar, "p/Point.class"), archives));
    EXPECT_EQ(point.enclosingInstanceClass(), nullptr);
    ClassFile member(reporter);
    ASSERT_TRUE(member.load(Fileunit(f.deflatedJar, "p/Point$Nested.class"), archives));
    EXPECT_EQ(member.enclosingInstanceClass(), nullptr);
    ClassFile shape(reporter);
    ASSERT_TRUE(shape.load(Fileunit(f.classes + "/p/Shape.class"), archives));
    EXPECT_TRUE(shape.isInterface());
    // The class file of an interface names java/lang/Object as its super class, although the Java
    // source has no such clause.
    EXPECT_STREQ(shape.getSuper(), "java/lang/Object");
}

TEST(ClasspathClassFile, PoolEntriesDumpTheirTexts)
{
    std::ifstream in(classPathFixtures().classes + "/p/Point.class", std::ios::binary);
    CollectingReporter reporter;
    ClassFile file(reporter);
    in >> file;
    ASSERT_FALSE(file.hasFailed()) << file.getProblem();
    // Maps a pool tag to the text of the first entry with that tag. emplace leaves an existing key
    // alone, so later entries of the same tag are ignored and the checks below depend on the order
    // in which javac writes the pool.
    std::map<int, std::string> firstDump;
    // Slots can be empty, such as the second half of the long BIG, so a null entry is passed over.
    for (int i = 1; i < file.n_constants(); ++i)
        if (const cp_info* entry = file.constant(static_cast<unsigned>(i))) {
            std::ostringstream out;
            out << *entry;
            firstDump.emplace(entry->type(), out.str());
        }
    EXPECT_EQ(firstDump[9], "p/Point::x::I");  // the first field reference: this.x = x
    EXPECT_EQ(firstDump[8], "\"init\"");
    // Tag 12 is NameAndType. Only the separator is checked, which leaves open which pair javac
    // writes first.
    EXPECT_EQ(firstDump[12].find("::") != std::string::npos, true);
    EXPECT_EQ(firstDump[3], "");
    const cp_info* name = file.constant(1);
    ASSERT_NE(name, nullptr);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(std::string(name->id()).rfind("CONSTANT_", 0), 0u);
}

TEST(ClasspathClassFile, ReadsClassFilesOfTodaysJdk)
{
    const ClassPathFixtures& f = classPathFixtures();
    ArchiveDictionary archives;
    CollectingReporter reporter;
    ClassFile module(reporter);  // module and package pool entries
    ASSERT_TRUE(module.load(Fileunit(f.moduleInfo), archives)) << module.getProblem();
    EXPECT_STREQ(module.name(), "module-info");
    ClassFile string(reporter);  // method handles, invokedynamic, Java 17 class-file version
    ASSERT_TRUE(string.load(Fileunit(f.jdkJar, "java/lang/String.class"), archives)) << string.getProblem();
    EXPECT_STREQ(string.getSuper(), "java/lang/Object");
    // Both loads share the reporter, so this one check covers the module and String.
    EXPECT_TRUE(reporter.errors.empty());
}

TEST(ClasspathClassFile, MissingOrUnreadableSourcesAnswerFalseQuietly)
{
    const ClassPathFixtures& f = classPathFixtures();
    ArchiveDictionary archives;
    CollectingReporter reporter;
    ClassFile file(reporter);
    // One ClassFile takes the four loads in turn, and the single reporter shows at the end that
    // none of them reported an error. A missing class is an ordinary answer here, told by the
    // return value alone.
    EXPECT_FALSE(file.load(Fileunit(f.classes + "/p/Nope.class"), archives));
    EXPECT_FALSE(file.load(Fileunit(f.deflatedJar, "p/Nope.class"), archives));
    EXPECT_FALSE(file.load(Fileunit(f.classes), archives));  // a directory
    EXPECT_FALSE(file.load(Fileunit(f.classes + "/missing.jar", "p/Point.class"), archives));
    EXPECT_TRUE(reporter.errors.empty());
}

TEST(ClasspathClassFile, ModifierWordsAndMinimalClass)
{
    std::ostringstream out;
    // Words come out from the lowest bit up, each followed by a space: 0x19 gives public (0x1),
    // static (0x8) and final (0x10).
    dumpModifiers(out, JavaModifiers(0x19));
    EXPECT_EQ(out.str(), "public static final ");
    std::ostringstream all;
    // 0x7FF sets the lowest eleven bits, one for each word expected below. Bit 0x20 is printed as
    // synchronized, though on a class it is the super bit.
    dumpModifiers(all, JavaModifiers(0x7FF));
    EXPECT_EQ(all.str(),
              "public private protected static final synchronized volatile transient native interface abstract ");
    EXPECT_STREQ(JavaModifiers::word(JavaModifiers::SYNCHRONIZED), "synchronized");
    EXPECT_STREQ(JavaModifiers::word(static_cast<JavaModifiers::Modifier>(0x3)), "");  // two bits

    CollectingReporter reporter;
    ClassFile file(reporter);
    std::vector<unsigned char> bytes = minimalClass();
    ASSERT_TRUE(file.load(bytes.data(), bytes.size())) << file.getProblem();
    EXPECT_STREQ(file.name(), "Min");
    // The count includes the unused slot 0, so valid indexes run from 1 to 6. The next two checks
    // take the index just outside each end and expect null.
    EXPECT_EQ(file.n_constants(), 7);
    EXPECT_EQ(file.constant(0), nullptr);
    EXPECT_EQ(file.constant(7), nullptr);
    EXPECT_STREQ(file.field(0).getName(), "f");
}

// Pool entries of newer class files are skipped by their fixed sizes; other unknown tags are errors.
TEST(ClasspathClassFile, PoolTagsOfNewerClassFiles)
{
    struct Row {
        const char* name;
        // Writes one entry, its tag first and then its contents. The Unicode row has a length of 2
        // that counts 16-bit characters, not bytes: 4 bytes follow it, and skipping only 2 would
        // leave the reader in the middle of the entry.
        std::function<void(ClassBytes&)> entry;
        bool ok;
        // The one text expected at the reporter, or null for none. The tag is printed as a signed
        // byte, so 255 appears as -1.
        const char* error;
    } rows[] = {
        {"MethodHandle", [](ClassBytes& c) { c.u1(15).u1(6).u2(2); }, true, nullptr},
        {"MethodType", [](ClassBytes& c) { c.u1(16).u2(6); }, true, nullptr},
        {"Dynamic", [](ClassBytes& c) { c.u1(17).u2(0).u2(2); }, true, nullptr},
        {"InvokeDynamic", [](ClassBytes& c) { c.u1(18).u2(0).u2(2); }, true, nullptr},
        {"Module", [](ClassBytes& c) { c.u1(19).u2(1); }, true, nullptr},
        {"Package", [](ClassBytes& c) { c.u1(20).u2(1); }, true, nullptr},
        {"Unicode", [](ClassBytes& c) { c.u1(2).u2(2).u2(0x41).u2(0x42); }, true, nullptr},
        {"tag 13", [](ClassBytes& c) { c.u1(13).u2(1); }, false, "Bad tag in .class file (13)"},
        {"tag 14", [](ClassBytes& c) { c.u1(14).u2(1); }, false, "Bad tag in .class file (14)"},
        {"tag 21", [](ClassBytes& c) { c.u1(21).u2(1); }, false, "Bad tag in .class file (21)"},
        {"tag 0", [](ClassBytes& c) { c.u1(0).u2(1); }, false, "Bad tag in .class file (0)"},
        {"tag 255", [](ClassBytes& c) { c.u1(255).u2(1); }, false, "Bad tag in .class file (-1)"},
    };
    for (const Row& row : rows) {
        ClassBytes extra;
        row.entry(extra);
        // The string is built from a pair of iterators because the entries contain zero bytes, at
        // which a C string would end. The 1 goes with the single entry that a row adds. An entry
        // skipped by a wrong size would also spoil the reading of what follows it.
        Loaded r = loadBytes(minimalClass(std::string(extra.bytes.begin(), extra.bytes.end()), 1));
        EXPECT_EQ(r.ok, row.ok) << row.name << ": " << r.problem;
        if (row.error)
            EXPECT_EQ(r.errors, std::vector<std::string>{row.error}) << row.name;
        else
            EXPECT_TRUE(r.errors.empty()) << row.name;
    }
}

// Each row is a hand-made class file that must be rejected with its reason, never read out of bounds.
TEST(ClasspathClassFile, HostileClassFilesAreRejected)
{
    // Builds a file from the magic, version 52, a pool count, the pool and the rest. The count is
    // given by hand and must be the number of slots plus one: a Long and a Class take 2 + 1 slots,
    // so that row passes 4.
    auto withPool = [](std::function<void(ClassBytes&)> pool, int count, std::function<void(ClassBytes&)> rest) {
        ClassBytes c;
        c.u4(0xCAFEBABE).u2(0).u2(52).u2(static_cast<unsigned>(count));
        pool(c);
        rest(c);
        return c.bytes;
    };
    auto basicPool = [](ClassBytes& c) { c.utf8("A").u1(7).u2(1).utf8("f").utf8("I").utf8("Code").u1(3).u4(5); };
    // slots: 1 "A", 2 Class A, 3 "f", 4 "I", 5 "Code", 6 Integer 5
    auto header = [](ClassBytes& c) { c.u2(0x21).u2(2).u2(0).u2(0); };
    struct Row {
        const char* name;
        std::vector<unsigned char> bytes;
        // Reason expected from getProblem. It must not be null by the time the loop compares it
        // with a string.
        const char* problem;
        // Text expected at the reporter as well, or null if the reporter must stay silent.
        const char* error;
    } rows[] = {
        {"class name index 0", withPool([](ClassBytes& c) { c.u1(7).u2(0); }, 2, header), "bad constant pool index 0",
         nullptr},
        {"class name index past the pool", withPool([](ClassBytes& c) { c.u1(7).u2(9); }, 2, header),
         "bad constant pool index 9", nullptr},
        {"class names itself", withPool([](ClassBytes& c) { c.u1(7).u2(1); }, 2, header),
         "constant pool entries refer to each other in a circle", nullptr},
        {"two classes name each other", withPool([](ClassBytes& c) { c.u1(7).u2(2).u1(7).u2(1); }, 3, header),
         "constant pool entries refer to each other in a circle", nullptr},
        {"index into the empty half of a long",
         withPool([](ClassBytes& c) { c.u1(5).u4(0).u4(1).u1(7).u2(2); }, 4, header), "bad constant pool index 2",
         nullptr},
        {"method reference to a non-NameAndType",
         withPool([](ClassBytes& c) { c.utf8("A").u1(7).u2(1).u1(10).u2(2).u2(1); }, 4, header),
         "member reference to a constant of tag 1", nullptr},
        {"this class index bad", withPool(basicPool, 7, [](ClassBytes& c) { c.u2(0x21).u2(40).u2(0); }),
         "bad this class index 40", nullptr},
        {"super class index bad", withPool(basicPool, 7, [](ClassBytes& c) { c.u2(0x21).u2(2).u2(7); }),
         "bad super class index 7", nullptr},
        {"interface index bad", withPool(basicPool, 7, [&](ClassBytes& c) { header(c); }), nullptr, nullptr},
        {"interface count huge", withPool(basicPool, 7, [](ClassBytes& c) { c.u2(0x21).u2(2).u2(0).u2(0xFFFF).u2(2); }),
         "interface count runs past the end of the file", nullptr},
        {"field count huge",
         withPool(basicPool, 7,
                  [&](ClassBytes& c) {
                      header(c);
                      // Claims 65535 fields but supplies the 8 bytes of one: access 1, name "f",
                      // descriptor "I" and no attributes.
                      c.u2(0xFFFF).u2(1).u2(3).u2(4).u2(0);
                  }),
         "field count runs past the end of the file", nullptr},
        {"field name index bad",
         withPool(basicPool, 7,
                  [&](ClassBytes& c) {
                      header(c);
                      // One field whose name index 99 lies past the 6 slots. The rest is well
                      // formed, down to the closing zero counts of attributes, methods and class
                      // attributes, so only the name can be the reason.
                      c.u2(1).u2(1).u2(99).u2(4).u2(0).u2(0).u2(0);
                  }),
         "bad member name index 99", nullptr},
        {"field descriptor index 0",
         withPool(basicPool, 7,
                  [&](ClassBytes& c) {
                      header(c);
                      // The name is valid here and the descriptor index is 0, a slot that holds no
                      // entry.
                      c.u2(1).u2(1).u2(3).u2(0).u2(0).u2(0).u2(0);
                  }),
         "bad member descriptor index 0", nullptr},
        {"attribute count huge",
         withPool(basicPool, 7,
                  [&](ClassBytes& c) {
                      header(c);
                      // The field claims 65535 attributes with 4 bytes left, while a single one
                      // needs at least 6: a 2-byte name index and a 4-byte length.
                      c.u2(1).u2(1).u2(3).u2(4).u2(0xFFFF).u2(0).u2(0);
                  }),
         "attribute count runs past the end of the file", nullptr},
        {"attribute name not Utf8",
         withPool(basicPool, 7,
                  [&](ClassBytes& c) {
                      header(c);
                      // No fields, no methods and one class attribute, whose name index leads to
                      // the Integer in slot 6. Its tag is the 3 in the message. This row alone
                      // expects the reporter to be told too.
                      c.u2(0).u2(0).u2(1).u2(6).u4(0);
                  }),
         "Bad attribute: type 3", "Bad attribute: type 3"},
        {"attribute name index bad",
         withPool(basicPool, 7,
                  [&](ClassBytes& c) {
                      header(c);
                      c.u2(0).u2(0).u2(1).u2(300).u4(0);
                  }),
         "bad attribute name index 300", nullptr},
        {"attribute length past the end",
         withPool(basicPool, 7,
                  [&](ClassBytes& c) {
                      header(c);
                      // The length is the largest positive 32-bit int, with 2 bytes behind it. A
                      // bounds check that added it to a position in an int would overflow, so the
                      // value tests the form of the check as well as its presence.
                      c.u2(0).u2(0).u2(1).u2(3).u4(0x7FFFFFFF).u2(0);
                  }),
         "attribute f runs past the end of the file", nullptr},
        {"code attribute shorter than its code",
         withPool(basicPool, 7,
                  [&](ClassBytes& c) {
                      header(c);
                      // One method "f" with a Code attribute of 12 bytes, which do follow in the
                      // file. Stack, locals and code length use 8 of them and leave 4 for a code
                      // length of 1000. The attribute fits the file, so the error must come from
                      // checking its contents against its own length.
                      c.u2(0).u2(1).u2(0).u2(3).u2(4).u2(1).u2(5).u4(12).u2(1).u2(1).u4(1000).u2(0);
                      c.u2(0);
                  }),
         "attribute Code is shorter than its contents", nullptr},
        {"ends after the pool", withPool(basicPool, 7, [](ClassBytes& c) { c.u2(0x21); }),
         "it ends after its constant pool", nullptr},
        {"ends inside the members",
         withPool(basicPool, 7,
                  [&](ClassBytes& c) {
                      header(c);
                      // One field is announced, but only its access bits and name follow: 4 of the
                      // 8 bytes that a field without attributes takes.
                      c.u2(1).u2(1).u2(3);
                  }),
         "field count runs past the end of the file", nullptr},
        {"ends before the pool", std::vector<unsigned char>{0xCA, 0xFE, 0xBA, 0xBE, 0, 0, 0},
         "it ends before its constant pool", nullptr},
        {"empty file", std::vector<unsigned char>{}, "it ends before its constant pool", nullptr},
        // The texts of Utf8 entries are terminated in a copy of the bytes: one that ends the file too.
        {"ends right after a Utf8 entry",
         withPool([](ClassBytes& c) { c.utf8("A").u1(7).u2(1).utf8("Last"); }, 4, [](ClassBytes&) {}),
         "it ends after its constant pool", nullptr},
    };
    // The interface row: one interface whose index names slot 0.
    rows[8].bytes = withPool(basicPool, 7, [](ClassBytes& c) { c.u2(0x21).u2(2).u2(0).u2(1).u2(0); });
    // The 8 is the position of the "interface index bad" row, which holds a null problem until
    // this line. A row inserted above it means changing the number in both statements.
    rows[8].problem = "bad interface index 0";
    for (const Row& row : rows) {
        Loaded r = loadBytes(row.bytes);
        EXPECT_FALSE(r.ok) << row.name;
        EXPECT_EQ(r.problem, row.problem) << row.name;
        EXPECT_EQ(r.errors, row.error ? std::vector<std::string>{row.error} : std::vector<std::string>{}) << row.name;
    }
}

// Truncating a javac class file anywhere after its pool, or overwriting any byte after it, gives a
// clean answer; truncation inside the pool ends the process with one line naming the file.
TEST(ClasspathClassFile, TruncatedAndPatchedClassFilesNeverReadOutOfBounds)
{
    const std::vector<unsigned char> point = readBytes(classPathFixtures().classes + "/p/Point.class");
    size_t pool = poolEnd(point);
    // With a pool end at or past the file's end, the patching loop below would run zero times and
    // pass without testing anything.
    ASSERT_LT(pool, point.size());
    for (size_t length = 0; length < point.size(); ++length) {
        // A cut inside the pool ends the process and would take the test run with it, so those
        // lengths are left to the death test below. Under 10 bytes the pool count is incomplete
        // and load simply answers false.
        if (length >= 10 && length < pool)
            continue;
        // Each cut is a vector of its own, so a read past its end leaves the allocation and the
        // sanitizers can see it. Cutting the length passed to load while keeping the whole buffer
        // would hide such a read.
        std::vector<unsigned char> cut(point.begin(), point.begin() + static_cast<long>(length));
        EXPECT_FALSE(loadBytes(cut).ok) << "length " << length;
    }
    // Patching starts after the pool, since a damaged pool may end the process. As the top byte of
    // a 4-byte length, 0x7F gives a huge positive number and 0xFF one that is negative if held in
    // a signed int.
    for (size_t at = pool; at < point.size(); ++at)
        for (unsigned char value : {0x00, 0xFF, 0x7F}) {
            std::vector<unsigned char> patched = point;
            patched[at] = value;
            loadBytes(patched);  // any answer, but no fault under the sanitizers
        }
}

// GoogleTest runs suites whose names end in DeathTest before the others, which keeps the child
// processes clear of threads that other tests may start.
TEST(ClasspathClassFileDeathTest, TruncationInsideThePoolEndsTheProcessWithOneLine)
{
    const ClassPathFixtures& f = classPathFixtures();
    std::vector<unsigned char> point = readBytes(f.classes + "/p/Point.class");
    size_t pool = poolEnd(point);
    std::string dir = makeTempDir();
    // The cuts leave the pool count with no entry after it, a lone tag byte, about half of the
    // bytes up to the pool's end, and a pool that lacks just its last byte.
    for (size_t length : {size_t(10), size_t(11), pool / 2, pool - 1}) {
        std::string path = dir + "/Cut" + std::to_string(length) + ".class";
        writeBytes(path, std::vector<unsigned char>(point.begin(), point.begin() + static_cast<long>(length)));
        // The statement runs in a child process, so the exit does not end the test run. The child
        // must exit with code 1, and its stderr must match the pattern, which is anchored at both
        // ends to allow one line only. The load goes through a file because the message names the
        // path.
        EXPECT_EXIT(
            {
                CollectingReporter reporter;
                ClassFile file(reporter);
                ArchiveDictionary archives;
                file.load(Fileunit(path), archives);
            },
            testing::ExitedWithCode(1), "^Truncated .class file " + path + ": it ends inside its constant pool\n$");
    }
}

// Every class file of the real Java 7 class library loads without error.
TEST(ClasspathClassFile, EveryClassOfRt7Loads)
{
    std::string jar = rt7Jar();
    ASSERT_FALSE(jar.empty()) << "the build's rt7.jar is missing (target bm_rt7_jar)";
    ArchiveDictionary archives;
    Archive* archive = archives.get(jar.c_str(), true);
    ASSERT_NE(archive, nullptr);
    std::vector<std::string> classes;
    ASSERT_TRUE(archiveClassEntries(archives, jar, classes));
    // The exact number guards the listing: if it came back short, the loop below would still pass
    // on the entries it had. Another rt7.jar needs another number here.
    EXPECT_EQ(classes.size(), 4433u);
    int failed = 0;
    for (const std::string& entry : classes) {
        CollectingReporter reporter;
        ClassFile file(reporter);
        // A load that succeeds but reports an error counts as a failure too. Reporter and
        // ClassFile are new for each entry, so errors do not carry over to the next.
        if (!file.load(Fileunit(jar, entry), archives) || !reporter.errors.empty()) {
            // Prints details for the first nine failures only, so a general breakage does not
            // flood the log. The count goes on and is checked after the loop.
            if (++failed < 10)
                ADD_FAILURE() << entry << ": " << file.getProblem();
        } else
            EXPECT_EQ(std::string(file.name()) + ".class", entry);
    }
    EXPECT_EQ(failed, 0);
}
