// Tests of the access rule of inherited members: what the code of a class reaches as a member of a type, what
// a class inherits from its super type, javac's walk of what a class reaches of a name, and the member table's
// answers that follow the rule.
#include "MemberAccess.h"

#include "MemberTable.h"
#include "SemcoreTestSupport.h"

#include <string>
#include <vector>

namespace {

class MemberAccessTest : public SemcoreTest {
protected:
    // pa.A declares a member of each access (and a static protected field and two constructors); pa.B extends
    // it, pb.C extends B, pa.D extends C (back in A's package); A.N is a class nested in A, C.In one nested in C;
    // pb.U extends nothing.
    void SetUp() override
    {
        SemcoreTest::SetUp();
        pa = new PackageDecl(nullptr, id("pa"), "Test.java", 1);
        pb = new PackageDecl(nullptr, id("pb"), "Test.java", 1);
        A = classIn(pa, "A", nullptr);
        B = classIn(pa, "B", A);
        C = classIn(pb, "C", B);
        D = classIn(pa, "D", C);
        U = classIn(pb, "U", nullptr);
        N = classIn(pa, "N", nullptr);
        N->setContainer(A);
        In = classIn(pb, "In", nullptr);
        In->setContainer(C);
        pub = fieldWith("pub", JavaModifiers::PUBLIC);
        prot = fieldWith("prot", JavaModifiers::PROTECTED);
        pack = fieldWith("pack", 0);
        priv = fieldWith("priv", JavaModifiers::PRIVATE);
        protStatic = fieldWith("protStatic", JavaModifiers::PROTECTED | JavaModifiers::STATIC);
        protCtor = constructorWith(JavaModifiers::PROTECTED);
        packCtor = constructorWith(0);
        addMembers(A, {pub, prot, pack, priv, protStatic, protCtor, packCtor, N});
    }
    static LocalClass* classIn(PackageDecl* package, const char* name, UserType* super)
    {
        auto* cls = new LocalClass(package, id(name), "Test.java", 1);
        cls->setSuper(super);
        return cls;
    }
    FieldDecl* fieldWith(const char* name, int modifiers)
    {
        FieldDecl* field = makeField(name, nullptr);
        field->setModifier(JavaModifiers(modifiers));
        field->setContainerClass(A);
        return field;
    }
    ExplicitConstructorDecl* constructorWith(int modifiers)
    {
        auto* constructor = new ExplicitConstructorDecl(A, nullptr, nullptr, nullptr, "Test.java", 5);
        constructor->setModifier(JavaModifiers(modifiers));
        return constructor;
    }
    PackageDecl* pa = nullptr;
    PackageDecl* pb = nullptr;
    LocalClass* A = nullptr;
    LocalClass* B = nullptr;
    LocalClass* C = nullptr;
    LocalClass* D = nullptr;
    LocalClass* U = nullptr;
    LocalClass* N = nullptr;
    LocalClass* In = nullptr;
    FieldDecl* pub = nullptr;
    FieldDecl* prot = nullptr;
    FieldDecl* pack = nullptr;
    FieldDecl* priv = nullptr;
    FieldDecl* protStatic = nullptr;
    ExplicitConstructorDecl* protCtor = nullptr;
    ExplicitConstructorDecl* packCtor = nullptr;
};

// Each member of A named as a member of a site from the code of a class, as javac decides.
TEST_F(MemberAccessTest, ReachedByAccessSiteAndClassOfTheUse)
{
    using Use = MemberAccess::Use;
    struct Row {
        const char* what;
        Node* member;
        UserType* site;
        UserType* from;
        Use use;
        bool reached;
    };
    const std::vector<Row> rows = {
        {"public, anywhere", pub, C, U, Use::Member, true},
        {"private, in its class", priv, A, A, Use::Member, true},
        {"private, from a class nested in its class", priv, A, N, Use::Member, true},
        {"private, through a subclass in its package", priv, B, B, Use::Member, false},
        {"private, from another class", priv, A, U, Use::Member, false},
        {"package, through a subclass of its package", pack, B, B, Use::Member, true},
        {"package, from its package through its class", pack, A, D, Use::Member, true},
        {"package, through a subclass of another package", pack, C, C, Use::Member, false},
        {"package, through a chain that leaves its package", pack, D, D, Use::Member, false},
        {"package, from another package", pack, B, U, Use::Member, false},
        {"protected, through the class's own type", prot, C, C, Use::Member, true},
        {"protected, through a type below the class", prot, D, C, Use::Member, true},
        {"protected, through a type above the class", prot, B, C, Use::Member, false},
        {"protected, from a class nested in a subclass, through it", prot, C, In, Use::Member, true},
        {"protected, from a class nested in a subclass, through a type above", prot, B, In, Use::Member, false},
        {"protected, from an unrelated class of another package", prot, B, U, Use::Member, false},
        {"protected, from its package", prot, B, D, Use::Member, true},
        {"protected static, through a type above the class", protStatic, B, C, Use::Member, true},
        {"protected, through super", prot, B, C, Use::Super, true},
        {"protected constructor, new from a subclass of another package", protCtor, A, C, Use::New, false},
        {"protected constructor, super(...) from a subclass of another package", protCtor, A, C, Use::Super, true},
        {"protected constructor, new from its package", protCtor, A, D, Use::New, true},
        {"package constructor, super(...) from another package", packCtor, A, C, Use::Super, false},
        {"package constructor, new from its package", packCtor, A, B, Use::New, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(MemberAccess::reaches(row.member, A, row.site, row.from, row.use), row.reached) << row.what;
}

// A member of an interface is public, also one the parser records under the class around the interface; a
// member class nested in an interface too; an implicit constructor has the access of its class.
TEST_F(MemberAccessTest, InterfaceMembersArePublic)
{
    LocalInterface* face = new LocalInterface(pa, id("J"), "Test.java", 1);
    face->setContainer(A);
    face->setEnclosingClass(A);
    FieldDecl* constant = makeField("k", nullptr);
    constant->setContainerClass(A);  // as the parser records a field of an interface declared in a class
    LocalClass* inFace = classIn(pa, "M", nullptr);
    inFace->setContainer(face);
    addMembers(face, {constant, inFace});
    addMembers(A, {face});
    EXPECT_EQ(MemberAccess::levelOf(constant), MemberAccess::Level::Public);
    EXPECT_EQ(MemberAccess::levelOf(inFace), MemberAccess::Level::Public);
    EXPECT_EQ(MemberAccess::levelOf(pack), MemberAccess::Level::Package);
    A->setModifier(JavaModifiers(JavaModifiers::PUBLIC));
    EXPECT_EQ(MemberAccess::levelOf(new ImplicitConstructorDecl(A)), MemberAccess::Level::Public);
    EXPECT_EQ(MemberAccess::levelOf(new ImplicitConstructorDecl(B)), MemberAccess::Level::Package);
}

// javac's walk: a declaration ends its branch whether it is reached or not, and the interfaces of the classes
// passed come next; the member table answers the same for what a class has.
TEST_F(MemberAccessTest, DeclarationNotReachedEndsItsBranch)
{
    // pa.P declares x with package access, pa.Q extends P and implements pa.I, whose constant is x; pb.R extends
    // Q; pa.S declares a private x and extends P, pa.T extends S and implements I.
    LocalClass* P = classIn(pa, "P", nullptr);
    FieldDecl* px = makeField("x", nullptr);
    px->setContainerClass(P);
    addMembers(P, {px});
    LocalInterface* I = new LocalInterface(pa, id("I"), "Test.java", 1);
    FieldDecl* ix = makeField("x", nullptr);
    ix->setContainerClass(I);
    addMembers(I, {ix});
    LocalClass* Q = classIn(pa, "Q", P);
    setInterfaces(Q, {I});
    LocalClass* R = classIn(pb, "R", Q);
    LocalClass* S = classIn(pa, "S", P);
    FieldDecl* sx = makeField("x", nullptr);
    sx->setModifier(JavaModifiers(JavaModifiers::PRIVATE));
    sx->setContainerClass(S);
    addMembers(S, {sx});
    LocalClass* T = classIn(pa, "T", S);
    setInterfaces(T, {I});
    const Identifier* x = id("x");
    MemberTable table;
    // From the code of each class itself, and from U (another package) naming the member through R and Q.
    EXPECT_EQ(table.find(Q, Q, x, MemberTable::Fields), px);
    EXPECT_EQ(table.find(R, R, x, MemberTable::Fields), ix);
    EXPECT_EQ(table.find(S, S, x, MemberTable::Fields), sx);
    EXPECT_EQ(table.find(T, T, x, MemberTable::Fields), ix);
    EXPECT_EQ(table.find(U, R, x, MemberTable::Fields), ix);
    EXPECT_EQ(table.find(U, Q, x, MemberTable::Fields), ix);
    EXPECT_EQ(table.field(Q, x), px);
    EXPECT_EQ(table.field(R, x), ix);
    EXPECT_EQ(table.field(S, x), sx);
    EXPECT_EQ(table.field(T, x), ix);
}

// The member table's member types: a private member class is not inherited, one of package access only
// within its package, a protected one everywhere.
TEST_F(MemberAccessTest, MemberTypesInheritedByTheRule)
{
    LocalClass* hidden = classIn(pa, "Hidden", nullptr);
    hidden->setModifier(JavaModifiers(JavaModifiers::PRIVATE | JavaModifiers::STATIC));
    hidden->setContainer(A);
    LocalClass* packed = classIn(pa, "Packed", nullptr);
    packed->setContainer(A);
    LocalClass* guarded = classIn(pa, "Guarded", nullptr);
    guarded->setModifier(JavaModifiers(JavaModifiers::PROTECTED));
    guarded->setContainer(A);
    addMembers(A, {hidden, packed, guarded});
    MemberTable table;
    EXPECT_EQ(table.memberType(A, id("Hidden")), hidden);
    EXPECT_EQ(table.memberType(B, id("Hidden")), nullptr);
    EXPECT_EQ(table.memberType(B, id("Packed")), packed);
    EXPECT_EQ(table.memberType(C, id("Packed")), nullptr);
    EXPECT_EQ(table.memberType(D, id("Packed")), nullptr);
    EXPECT_EQ(table.memberType(D, id("Guarded")), guarded);
}

}  // namespace
