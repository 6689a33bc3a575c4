// Tests of the member table: the field and the member type a class or interface has, its own or inherited,
// in Java's order; answers kept until a hierarchy changes, and only then; long chains and cycles of super
// types in broken input.
#include "MemberTable.h"

#include "SemcoreTestSupport.h"
#include "UserType.h"

#include <string>
#include <vector>

namespace {

class MemberTableTest : public SemcoreTest {
protected:
    static FieldDecl* field(const char* name, bool isPrivate = false)
    {
        FieldDecl* f = makeField(name, nullptr);
        if (isPrivate)
            f->setModifier(JavaModifiers::PRIVATE);
        return f;
    }
    MemberTable table;
};

// Own members first, then the super class's (a private field is not inherited), then the interfaces' in
// the order they are named; a member type and a field of one name are answered apart.
TEST_F(MemberTableTest, OwnThenSuperClassThenInterfaces)
{
    LocalInterface* first = makeInterface("I");
    LocalInterface* second = makeInterface("J");
    LocalClass* top = makeClass("Top");
    LocalClass* middle = makeClass("Middle", top);
    LocalClass* bottom = makeClass("Bottom", middle);
    FieldDecl* topX = field("x");
    FieldDecl* middleX = field("x");
    FieldDecl* secret = field("s", true);
    FieldDecl* iS = field("s");
    FieldDecl* jS = field("s");
    FieldDecl* jOnly = field("j");
    LocalClass* topNode = makeClass("Node");
    LocalClass* iNode = makeClass("Node");
    FieldDecl* nodeField = field("Node");
    addMembers(top, {topX, topNode});
    addMembers(middle, {middleX, secret});
    addMembers(first, {iS, iNode});
    addMembers(second, {jS, jOnly});
    addMembers(bottom, {nodeField});
    setInterfaces(bottom, {first, second});

    struct Row {
        UserType* type;
        const char* name;
        Node* field;
        Node* memberType;
    } rows[] = {
        {top, "x", topX, nullptr},
        {bottom, "x", middleX, nullptr},       // the nearer super class hides the one above it
        {middle, "s", secret, nullptr},        // its own private field
        {bottom, "s", iS, nullptr},            // a private field of the super class is not inherited
        {bottom, "j", jOnly, nullptr},         // the second interface
        {bottom, "Node", nodeField, topNode},  // a field and a member type of one name, apart
        {first, "Node", nullptr, iNode},
        {bottom, "none", nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " in class " + std::to_string(&row - rows));
        EXPECT_EQ(table.field(row.type, id(row.name)), row.field);
        EXPECT_EQ(table.memberType(row.type, id(row.name)), row.memberType);
    }
    // Through a name that stands for a type.
    EXPECT_EQ(table.field(new ScopedType(nullptr, bottom), id("x")), middleX);
}

// A chain far longer than a call stack could recurse through is worked out once: one answer per class,
// each found in its super class's.
TEST_F(MemberTableTest, LongChainWorkedOutOnce)
{
    const int length = 20000;
    std::vector<LocalClass*> chain{makeClass("C0")};
    FieldDecl* x = field("x");
    addMembers(chain[0], {x});
    for (int i = 1; i < length; ++i)
        chain.push_back(makeClass(("C" + std::to_string(i)).c_str(), chain.back()));
    EXPECT_EQ(table.field(chain.back(), id("x")), x);
    EXPECT_EQ(table.size(), static_cast<size_t>(length));
    for (int i = length - 1; i >= 0; i -= 997)
        EXPECT_EQ(table.field(chain[static_cast<size_t>(i)], id("x")), x);
    EXPECT_EQ(table.size(), static_cast<size_t>(length));
    EXPECT_EQ(table.drops(), 0u);
}

// A cycle of super classes (broken input) ends, with no member found through it.
TEST_F(MemberTableTest, CycleOfSuperClassesEnds)
{
    LocalClass* a = makeClass("A");
    LocalClass* b = makeClass("B", a);
    LocalClass* c = makeClass("C", b);
    a->setSuper(c);
    LocalInterface* i = makeInterface("I");
    setInterfaces(i, {i});
    EXPECT_EQ(table.field(c, id("x")), nullptr);
    EXPECT_EQ(table.memberType(a, id("Node")), nullptr);
    EXPECT_EQ(table.field(i, id("x")), nullptr);
    FieldDecl* x = field("x");
    addMembers(b, {x});
    AbstractInterface::membersChanged();
    EXPECT_EQ(table.field(a, id("x")), x);
}

// Binding a type name in a header the table has read drops what it kept; binding any other type name
// keeps it.
TEST_F(MemberTableTest, DroppedOnlyWhenAHeaderItReadChanges)
{
    LocalClass* top = makeClass("Top");
    FieldDecl* x = field("x");
    addMembers(top, {x});
    ScopedType* superName = new ScopedType(nullptr, nullptr);  // extends a name not bound yet
    LocalClass* bottom = makeClass("Bottom", superName);
    EXPECT_EQ(table.field(bottom, id("x")), nullptr);

    ScopedType* elsewhere = new ScopedType(nullptr, nullptr);  // a field's type, say
    elsewhere->setSpecificType(top);
    EXPECT_EQ(table.drops(), 0u);
    EXPECT_EQ(table.field(bottom, id("x")), nullptr);

    superName->setSpecificType(top);
    EXPECT_EQ(table.field(bottom, id("x")), x);
    EXPECT_EQ(table.drops(), 1u);

    LocalClass* other = makeClass("Other");
    FieldDecl* otherX = field("x");
    addMembers(other, {otherX});
    bottom->setSuper(other);
    EXPECT_EQ(table.field(bottom, id("x")), otherX);
}

// A name no field bears is answered without an entry where every class file of the hierarchy is read
// (here: none).
TEST_F(MemberTableTest, NameNoFieldBearsKeepsNoEntry)
{
    LocalClass* top = makeClass("Top");
    LocalClass* bottom = makeClass("Bottom", top);
    EXPECT_TRUE(table.hierarchyRead(bottom));
    EXPECT_EQ(table.field(bottom, id("NoFieldIsNamedSo")), nullptr);
    EXPECT_EQ(table.size(), 0u);
}

}  // namespace
