// Tests of the member table: the field and the member type a class or interface has, its own or inherited,
// in Java's order; answers that follow every change of a member list or header (those kept about source types
// after long walks included); long chains and cycles of super types in broken input.
#include "MemberTable.h"

#include "HierarchyNames.h"
#include "SemcoreTestSupport.h"
#include "UserType.h"

#include <algorithm>
#include <random>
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
    // A chain prefix0..prefix{length-1}, the first declaring topMembers.
    static std::vector<LocalClass*> chainOf(const std::string& prefix, int length,
                                            std::initializer_list<Node*> topMembers)
    {
        std::vector<LocalClass*> chain{makeClass((prefix + "0").c_str())};
        if (topMembers.size() > 0)
            addMembers(chain[0], topMembers);
        for (int i = 1; i < length; ++i)
            chain.push_back(makeClass((prefix + std::to_string(i)).c_str(), chain.back()));
        return chain;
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

// A chain far longer than a call stack could recurse through: the member is found in the class that declares
// it, no answer is kept, and a member added half-way is seen at once.
TEST_F(MemberTableTest, LongChainKeepsNoAnswer)
{
    const int length = 20000;
    std::vector<LocalClass*> chain{makeClass("C0")};
    FieldDecl* x = field("x");
    addMembers(chain[0], {x});
    for (int i = 1; i < length; ++i)
        chain.push_back(makeClass(("C" + std::to_string(i)).c_str(), chain.back()));
    EXPECT_EQ(table.field(chain.back(), id("x")), x);
    for (int i = length - 2; i >= 0; i -= 997)
        EXPECT_EQ(table.field(chain[static_cast<size_t>(i)], id("x")), x);
    EXPECT_EQ(table.field(chain.back(), id("x")), x);
    EXPECT_EQ(table.size(), 0u);
    // A field added half-way is the nearer one from then on: nothing kept stood for the old answer.
    FieldDecl* nearer = field("x");
    addMembers(chain[length / 2], {nearer});
    AbstractInterface::membersChanged(chain[length / 2]);
    EXPECT_EQ(table.field(chain.back(), id("x")), nearer);
    EXPECT_EQ(table.field(chain[length / 2 - 1], id("x")), x);
}

// Up chains short and long (past the classes looked at one by one), the nearest class that declares the name
// answers, unless its member is a private field: that one is not inherited and hides the fields above it, and
// the interfaces of the classes below it come next, the nearest to it first.
TEST_F(MemberTableTest, NearestDeclaringClassUpTheChain)
{
    struct Row {
        const char* shape;
        int length;
        int privateAt;         // the class of the chain that declares a private x (-1: none)
        int publicAt;          // the class that declares x (-1: none); the top class (0) declares x too
        int interfaceAt;       // the class that implements an interface declaring x (-1: none)
        int memberTypeAt;      // the class that declares a member class x (-1: none)
        const char* expected;  // "top", "public", "interface" or "none" for the field, asked at the bottom
    } rows[] = {
        {"from the top", 40, -1, -1, -1, -1, "top"},
        {"short chain", 4, -1, -1, -1, -1, "top"},
        {"the nearer one", 40, -1, 20, -1, -1, "public"},
        {"the nearer one at the bottom", 40, -1, 39, -1, -1, "public"},
        {"an interface below comes after", 40, -1, 20, 30, -1, "public"},
        {"private, the interface below it", 40, 20, -1, 25, -1, "interface"},
        {"private, the interface of the class asked", 40, 20, -1, 39, -1, "interface"},
        {"private, the interface above it comes too late", 40, 20, -1, 10, -1, "none"},
        {"private hides the field above", 40, 20, -1, -1, -1, "none"},
        {"private at the top", 40, 0, -1, 35, -1, "interface"},
        {"private in a short chain", 5, 2, -1, 3, -1, "interface"},
        {"private below the nearer public", 40, 30, 20, 35, -1, "interface"},
        {"a member class is no field", 40, -1, -1, -1, 30, "top"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shape);
        std::string prefix = std::string("R") + std::to_string(&row - rows) + "C";
        FieldDecl* topX = field("x");
        std::vector<LocalClass*> chain = chainOf(prefix, row.length, {});
        if (row.privateAt != 0)
            addMembers(chain[0], {topX});
        FieldDecl* privateX = field("x", true);
        FieldDecl* publicX = field("x");
        FieldDecl* interfaceX = field("x");
        LocalClass* memberX = makeClass("x");
        if (row.privateAt >= 0)
            addMembers(chain[static_cast<size_t>(row.privateAt)], {privateX});
        if (row.publicAt >= 0)
            addMembers(chain[static_cast<size_t>(row.publicAt)], {publicX});
        if (row.memberTypeAt >= 0)
            addMembers(chain[static_cast<size_t>(row.memberTypeAt)], {memberX});
        if (row.interfaceAt >= 0) {
            LocalInterface* constants = makeInterface((prefix + "I").c_str());
            addMembers(constants, {interfaceX});
            setInterfaces(chain[static_cast<size_t>(row.interfaceAt)], {constants});
        }
        std::string expected = row.expected;
        FieldDecl* wanted = expected == "top"         ? topX
                            : expected == "public"    ? publicX
                            : expected == "interface" ? interfaceX
                                                      : nullptr;
        EXPECT_EQ(table.field(chain.back(), id("x")), wanted);
        EXPECT_EQ(table.memberType(chain.back(), id("x")), row.memberTypeAt >= 0 ? memberX : nullptr);
        // Every other class whose nearest declaring class up the chain has an x it inherits (or its own) gets it.
        for (int i = row.length - 1; i >= 0; i -= 7) {
            LocalClass* asked = chain[static_cast<size_t>(i)];
            for (LocalClass* at = asked; at != nullptr; at = static_cast<LocalClass*>(at->getSuper())) {
                FindFieldOnly own;
                at->offerNamedMembers(id("x"), own);
                auto* nearest = static_cast<FieldDecl*>(own.node());
                if (nearest == nullptr)
                    continue;
                if (at == asked || !nearest->hasModifier(JavaModifiers::PRIVATE)) {
                    EXPECT_EQ(table.field(asked, id("x")), nearest) << "class " << i;
                }
                break;
            }
        }
    }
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

// Binding a type name in a header changes what the class inherits at once; binding any other type name
// changes nothing.
TEST_F(MemberTableTest, AnswersFollowTheHeader)
{
    LocalClass* top = makeClass("Top");
    FieldDecl* x = field("x");
    addMembers(top, {x});
    ScopedType* superName = new ScopedType(nullptr, nullptr);  // extends a name not bound yet
    LocalClass* bottom = makeClass("Bottom", superName);
    EXPECT_EQ(table.field(bottom, id("x")), nullptr);

    ScopedType* elsewhere = new ScopedType(nullptr, nullptr);  // a field's type, say
    elsewhere->setSpecificType(top);
    EXPECT_EQ(table.field(bottom, id("x")), nullptr);

    superName->setSpecificType(top);
    EXPECT_EQ(table.field(bottom, id("x")), x);

    LocalClass* other = makeClass("Other");
    FieldDecl* otherX = field("x");
    addMembers(other, {otherX});
    bottom->setSuper(other);
    EXPECT_EQ(table.field(bottom, id("x")), otherX);
}

// A class below a ladder of interfaces (each rung's two extending both of the rung above): the walks look at many
// types, and their answers are kept; each follows a change of the members or the header of a type above, told
// for that type, whichever walk asked first.
TEST_F(MemberTableTest, KeptAnswersFollowTheTypesAbove)
{
    const int rungs = 12;
    std::vector<LocalInterface*> as{makeInterface("A0")}, bs{makeInterface("B0")};
    for (int i = 1; i < rungs; ++i) {
        as.push_back(makeInterface(("A" + std::to_string(i)).c_str()));
        bs.push_back(makeInterface(("B" + std::to_string(i)).c_str()));
        setInterfaces(as.back(), {as[as.size() - 2], bs[bs.size() - 2]});
        setInterfaces(bs.back(), {as[as.size() - 2], bs[bs.size() - 2]});
    }
    LocalClass* below = makeClass("Below");
    setInterfaces(below, {as.back(), bs.back()});
    for (bool parserFirst : {false, true}) {
        SCOPED_TRACE(parserFirst ? "the parser's question first" : "the member table's first");
        const std::string x = parserFirst ? "x" : "z";
        if (parserFirst) {
            EXPECT_FALSE(HierarchyNames::mayInherit(below, id(x.c_str()), true, false));
        }
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(table.field(below, id(x.c_str())), nullptr);
        FieldDecl* top = field(x.c_str());
        bs[0]->setFields(new NodeList(top, nullptr));
        EXPECT_EQ(table.field(below, id(x.c_str())), top);
        EXPECT_TRUE(HierarchyNames::mayInherit(below, id(x.c_str()), true, false));
    }
    // A header: an interface with y joins a rung.
    EXPECT_EQ(table.field(below, id("y")), nullptr);
    EXPECT_FALSE(HierarchyNames::mayInherit(below, id("y"), true, false));
    LocalInterface* joined = makeInterface("Joined");
    FieldDecl* y = field("y");
    addMembers(joined, {y});
    setInterfaces(as[3], {as[2], bs[2], joined});
    EXPECT_EQ(table.field(below, id("y")), y);
    EXPECT_TRUE(HierarchyNames::mayInherit(below, id("y"), true, false));
}

// A member list changed in place (as the resolver replaces a declaration), told for its class: what was kept
// about the class's own members follows the list, whichever names were asked before, and so does a field in
// scope found through it; the answers of a class the change does not touch stand.
TEST_F(MemberTableTest, OwnMemberAnswerFollowsItsMemberList)
{
    struct Row {
        const char* name;
        bool otherNameFirst;  // a name the class lacks asked before
        bool sameName;        // the replacement bears the name (else the field goes)
    } rows[] = {
        {"replaced", false, true},
        {"replaced, another name asked first", true, true},
        {"removed", false, false},
        {"removed, another name asked first", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LocalClass* owner = makeClass("Owner");
        FieldDecl* x = field("x");
        addMembers(owner, {x});
        LocalClass* inner = makeClass("Inner");
        inner->setContainer(owner);
        LocalClass* apart = makeClass("Apart");
        FieldDecl* apartX = field("x");
        addMembers(apart, {apartX});
        if (row.otherNameFirst) {
            EXPECT_EQ(table.field(owner, id("z")), nullptr);
        }
        EXPECT_EQ(table.field(owner, id("x")), x);
        EXPECT_EQ(table.fieldInScope(inner, id("x")), x);
        EXPECT_EQ(table.field(apart, id("x")), apartX);

        FieldDecl* replacement = field(row.sameName ? "x" : "w");
        owner->getFields()->setValue(replacement);
        if (row.sameName)
            AbstractInterface::hierarchyChanged(owner);
        else
            AbstractInterface::membersChanged(owner);
        Node* now = row.sameName ? replacement : nullptr;
        EXPECT_EQ(table.field(owner, id("x")), now);
        EXPECT_EQ(table.fieldInScope(inner, id("x")), now);
        EXPECT_EQ(table.field(apart, id("x")), apartX);
    }
}

// A name no field bears is answered without an entry where every class file of the hierarchy is read
// (here: none).
TEST_F(MemberTableTest, NameNoFieldBearsKeepsNoEntry)
{
    LocalClass* top = makeClass("Top");
    LocalClass* bottom = makeClass("Bottom", top);
    EXPECT_TRUE(HierarchyNames::hierarchyRead(bottom));
    EXPECT_EQ(table.field(bottom, id("NoFieldIsNamedSo")), nullptr);
    EXPECT_EQ(table.size(), 0u);
}

// A new super class half-way down a chain changes the answers of the classes below it, and only theirs: those of
// the classes above it and of another hierarchy stand.
TEST_F(MemberTableTest, ChangeReachesOnlyTheClassesBelowIt)
{
    FieldDecl* x = field("x");
    FieldDecl* y = field("y");
    std::vector<LocalClass*> xs = chainOf("X", 10, {x});
    std::vector<LocalClass*> ys = chainOf("Y", 10, {y});
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(table.field(xs[i], id("x")), x);
        EXPECT_EQ(table.field(ys[i], id("y")), y);
    }

    LocalClass* other = makeClass("Other");
    FieldDecl* otherY = field("y");
    addMembers(other, {otherY});
    ys[5]->setSuper(other);
    EXPECT_EQ(table.field(xs.back(), id("x")), x);
    EXPECT_EQ(table.field(ys[4], id("y")), y);
    EXPECT_EQ(table.field(ys[5], id("y")), otherY);
    EXPECT_EQ(table.field(ys.back(), id("y")), otherY);

    LocalClass* apart = makeClass("Apart");
    apart->setSuper(xs.back());
    EXPECT_EQ(table.field(apart, id("x")), x);
    EXPECT_EQ(table.size(), 0u);
}

// A name that no class of a hierarchy declares (one some other class has as a field) costs no answer per
// class: a chain of 20,000 classes asked for 100 such names keeps none.
TEST_F(MemberTableTest, NameTheHierarchyLacksKeepsNoAnswerPerClass)
{
    std::vector<Node*> fields;
    for (int j = 0; j < 100; ++j)
        fields.push_back(field(("f" + std::to_string(j)).c_str()));
    LocalClass* outer = makeClass("Outer");
    for (Node* f : fields)
        addMembers(outer, {f});
    std::vector<LocalClass*> chain = chainOf("C", 20000, {});
    for (int j = 0; j < 100; ++j) {
        const Identifier* name = id(("f" + std::to_string(j)).c_str());
        EXPECT_EQ(table.field(chain.back(), name), nullptr);
        EXPECT_EQ(table.field(outer, name), fields[static_cast<size_t>(j)]);
    }
    EXPECT_EQ(table.size(), 0u);
}

// The field in scope: the class's own or inherited one, else that of a class around it, following every change
// of the class or of one around it.
TEST_F(MemberTableTest, FieldInScopeFollowsTheClassesAround)
{
    LocalClass* outer = makeClass("Outer");
    FieldDecl* outerX = field("x");
    addMembers(outer, {outerX});
    LocalClass* middle = makeClass("Middle");
    middle->setContainer(outer);
    LocalClass* inner = makeClass("Inner");
    inner->setContainer(middle);
    EXPECT_EQ(table.fieldInScope(inner, id("x")), outerX);
    EXPECT_EQ(table.fieldInScope(inner, id("y")), nullptr);

    // A super class of a class nearer than Outer now has x: it comes first.
    LocalClass* top = makeClass("Top");
    FieldDecl* topX = field("x");
    addMembers(top, {topX});
    middle->setSuper(top);
    EXPECT_EQ(table.fieldInScope(inner, id("x")), topX);

    // Outer's members change: what was found through it goes; the nearer answer stands.
    FieldDecl* outerY = field("y");
    outer->setFields(new NodeList(outerY, nullptr));
    EXPECT_EQ(table.fieldInScope(inner, id("y")), outerY);
    EXPECT_EQ(table.fieldInScope(inner, id("x")), topX);
}

// What a hierarchy may offer, by name: its own members and those of its source super types, walked in a few
// steps up a long chain; a constructor is not inherited, but a walk meets it.
TEST_F(MemberTableTest, HierarchyMayOfferWhatItsTypesDeclare)
{
    const int length = 4000;
    std::vector<LocalClass*> chain{makeClass("C0")};
    addMembers(chain[0], {field("f0"), makeClass("M")});
    for (int i = 1; i < length; ++i) {
        chain.push_back(makeClass(("C" + std::to_string(i)).c_str(), chain.back()));
        addMembers(chain.back(), {field(("f" + std::to_string(i)).c_str())});
    }
    LocalInterface* i = makeInterface("I");
    addMembers(i, {field("k")});
    setInterfaces(chain.back(), {i});
    for (const char* name : {"f0", "M", "k", "C0", "f3999"})
        EXPECT_TRUE(HierarchyNames::mayOffer(chain.back(), id(name))) << name;
    EXPECT_EQ(table.field(chain.back(), id("f0")), chain[0]->getFields()->getValue());
    EXPECT_EQ(table.memberType(chain.back(), id("M")), chain[0]->getFields()->getNext()->getValue());
    EXPECT_EQ(table.memberType(chain.back(), id("f0")), nullptr);
    EXPECT_EQ(table.field(chain.back(), id("M")), nullptr);
    EXPECT_FALSE(HierarchyNames::mayOffer(chain[10], id("f11")));
    EXPECT_FALSE(HierarchyNames::mayOffer(chain[10], id("k")));
    EXPECT_FALSE(HierarchyNames::mayInherit(chain[10], id("f10"), true, true));
    EXPECT_TRUE(HierarchyNames::mayInherit(chain[10], id("f9"), true, true));
    EXPECT_TRUE(HierarchyNames::mayInherit(chain.back(), id("C0"), true, true));
    EXPECT_FALSE(HierarchyNames::mayInherit(chain.back(), id("C0"), true, false));
    EXPECT_FALSE(HierarchyNames::mayOffer(chain.back(), id("Entry")));
    EXPECT_TRUE(HierarchyNames::mayOffer(chain.back(), id("M")));

    // A member class Entry added at the top: every class below now may offer it.
    chain[0]->setFields(new NodeList(makeClass("Entry"), nullptr));
    EXPECT_TRUE(HierarchyNames::mayOffer(chain.back(), id("Entry")));
    EXPECT_FALSE(HierarchyNames::mayOffer(chain.back(), id("M")));
}

// Graphs of interfaces and classes drawn at random, some declaring a member class K: where javac finds one K
// (own, else the super class's, else over the interfaces in the order they are named; a K met first stands, one of
// another type makes the answer ambiguous, an ambiguous answer yields to one met before it and ends the look), the
// table finds it, with the index of the types declaring K and without, whatever order the types are first asked
// about; where javac finds none, the table finds none.
TEST_F(MemberTableTest, MemberTypesThroughInterfacesAsJavacFindsThem)
{
    constexpr int None = -1, Ambiguous = -2;
    for (unsigned seed = 1; seed <= 400; ++seed) {
        std::mt19937 random(seed);
        const int interfaceCount = 6 + static_cast<int>(random() % 40);
        const int count = interfaceCount + 4 + static_cast<int>(random() % 16);
        // Types 0..interfaceCount-1 are interfaces, the rest classes; each names types before it only.
        std::vector<AbstractInterface*> types;
        std::vector<int> superClass(static_cast<size_t>(count), None);
        std::vector<std::vector<int>> supers(static_cast<size_t>(count));
        std::vector<Node*> declared(static_cast<size_t>(count), nullptr);
        MemberTable::Declarers declarers;
        for (int i = 0; i < count; ++i) {
            const size_t at = static_cast<size_t>(i);
            const std::string name = std::to_string(i);
            const bool isInterface = i < interfaceCount;
            if (isInterface) {
                types.push_back(makeInterface(("I" + name).c_str()));
            } else {
                if (i > interfaceCount && random() % 3 != 0)
                    superClass[at] =
                        interfaceCount + static_cast<int>(random() % static_cast<unsigned>(i - interfaceCount));
                types.push_back(makeClass(("C" + name).c_str()));
            }
            if (int below = std::min(i, interfaceCount); below > 0)
                for (int n = static_cast<int>(random() % 4); n > 0; --n)
                    if (int above = static_cast<int>(random() % static_cast<unsigned>(below));
                        std::find(supers[at].begin(), supers[at].end(), above) == supers[at].end())
                        supers[at].push_back(above);
            if (random() % 4 == 0) {
                declared[at] = makeClass("K");
                addMembers(types.back(), {declared[at]});
                declarers[id("K")].push_back(types.back());
            }
        }
        for (int i = 0; i < count; ++i) {
            const size_t at = static_cast<size_t>(i);
            UserTypeList* list = nullptr;
            for (int above : supers[at]) {
                auto* cell = new UserTypeList(types[static_cast<size_t>(above)], nullptr);
                if (list != nullptr)
                    list->append(cell);
                else
                    list = cell;
            }
            types[at]->setImplements(list);
            if (superClass[at] != None)
                static_cast<LocalClass*>(types[at])->setSuper(types[static_cast<size_t>(superClass[at])]);
        }
        std::vector<int> javac(static_cast<size_t>(count), None);
        for (int i = 0; i < count; ++i) {
            const size_t at = static_cast<size_t>(i);
            if (declared[at] != nullptr) {
                javac[at] = i;
                continue;
            }
            std::vector<int> above = supers[at];
            if (superClass[at] != None)
                above.insert(above.begin(), superClass[at]);
            int best = None;
            for (int each : above) {
                if (best == Ambiguous)
                    break;
                int theirs = javac[static_cast<size_t>(each)];
                if (best >= 0 && theirs >= 0 && theirs != best)
                    best = Ambiguous;
                else if (best == None)
                    best = theirs;
            }
            javac[at] = best;
        }
        std::vector<int> order(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            order[static_cast<size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), random);
        MemberTable indexed, plain;
        indexed.setDeclarers(&declarers);
        for (int i : order) {
            const size_t at = static_cast<size_t>(i);
            if (javac[at] == Ambiguous)
                continue;
            Node* wanted = javac[at] == None ? nullptr : declared[static_cast<size_t>(javac[at])];
            EXPECT_EQ(indexed.memberType(types[at], id("K")), wanted) << "seed " << seed << ", type " << i;
            EXPECT_EQ(plain.memberType(types[at], id("K")), wanted) << "seed " << seed << ", type " << i;
        }
    }
}

}  // namespace
