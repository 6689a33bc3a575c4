// The Java property accessors: names and texts, accessibility, flags, lines and counts, constant values,
// and the node enumerations (mostly a subtree search over one child of the node).
#include "JavaClients.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "AbstractInterface.h"
#include "DocNode.h"
#include "Identifier.h"
#include "JavaRuleEnforcer.h"
#include "PackageDecl.h"
#include "PropertyTestComponents.h"
#include "RemoteUserType.h"
#include "SearchEnumeration.h"
#include "SyntaxTree.h"
#include "UserType.h"
#include "WideText.h"

namespace {

// Answers rule properties from a node handed over as void*: words, numbers, yes/no flags, or
// enumerations of further nodes. The pointer must have been made from a Node*, because the cast
// back makes no adjustment. From there a checked cast picks the class an accessor needs, and a
// node of another class gets a neutral result such as null, 0, -1, false or a search with no
// child. Texts built here pass through one shared ring of strings, while fixed words are returned
// directly. File name and current line come from the enforcer, so they depend on where the driver
// stands and not on the node.
Node* asNode(void* node) { return static_cast<Node*>(node); }

// Built texts live in a ring: each stays valid until kTextRing more have been built, which is far more
// than the engine holds at once (it copies a text as soon as an accessor returns it).
constexpr size_t kTextRing = 64;

const char* keep(std::string text)
{
    // Both statics are shared by all callers of keep, so a text built by one accessor uses up a
    // slot for the others too.
    static std::string ring[kTextRing];
    static size_t next = 0;
    std::string& slot = ring[next];
    // The index wraps from 63 back to 0, so the slot overwritten is always the oldest one.
    next = (next + 1) % kTextRing;
    slot = std::move(text);
    // The pointer refers into the slot itself, not into the parameter, which is gone after the
    // return.
    return slot.c_str();
}

// The wide text as 8-bit characters; false when a character does not fit.
bool narrowed(const wchar_t* text, std::string& out)
{
    // The converted array belongs to this function; the unique_ptr frees it on both return paths.
    // On failure out keeps its old content.
    std::unique_ptr<char[]> narrow(wcstoscs(text));
    if (!narrow)
        return false;
    out = narrow.get();
    return true;
}

// Null stands both for a missing identifier, such as a break without a label, and for a name that
// does not fit in 8-bit characters; callers cannot tell the two apart.
const char* narrowedIdentifier(const Identifier* id)
{
    std::string text;
    if (id == nullptr || !narrowed(id->getName(), text))
        return nullptr;
    return keep(std::move(text));
}

// Tests the bits in a fixed order and returns a constant word, so no ring slot is used. With none
// of the three access bits set, for example only STATIC and FINAL, the answer is "package".
const char* accessWord(int bits)
{
    if (bits & JavaModifiers::PUBLIC)
        return "public";
    if (bits & JavaModifiers::PRIVATE)
        return "private";
    if (bits & JavaModifiers::PROTECTED)
        return "protected";
    return "package";
}

// A user type is asked modifier by modifier, and the answers are gathered into the same bit layout
// that accessWord and the flag tests use. Only the six modifiers listed here can appear in the
// result; a flag test on another one needs it added to the list.
int userTypeModifiers(void* node)
{
    // A dynamic_cast of a null pointer gives null, so a null node ends up as 0 here, just like a
    // node of another class.
    const UserType* type = dynamic_cast<const UserType*>(asNode(node));
    if (type == nullptr)
        return 0;
    int bits = 0;
    for (JavaModifiers::Modifier m : {JavaModifiers::PUBLIC, JavaModifiers::PRIVATE, JavaModifiers::PROTECTED,
                                      JavaModifiers::STATIC, JavaModifiers::FINAL, JavaModifiers::ABSTRACT}) {
        if (type->hasModifier(m))
            bits |= m;
    }
    return bits;
}

// For a node that is not an explicitly typed declaration the bits are 0, which makes every flag
// test false and the access word "package".
int declModifiers(void* node)
{
    const auto* declaration = dynamic_cast<const ExplicitTypedDeclNode*>(asNode(node));
    return declaration != nullptr ? declaration->getModifiers().getBits() : 0;
}

int funcModifiers(void* node)
{
    const auto* function = dynamic_cast<const FunctionDecl*>(asNode(node));
    return function != nullptr ? function->getModifiers().getBits() : 0;
}

// Sets the flag and passes the value through, so an accessor can finish in one return. Fallback
// values such as -1 or 0 are therefore reported as valid too.
double valid(bool& isValid, double value)
{
    isValid = true;
    return value;
}

// The source text of a constant, from which the long, float and double accessors parse their
// value. It is empty for other nodes and for constants without a string, and the parsers turn an
// empty text into 0.
std::string sourceText(void* node)
{
    const auto* constant = dynamic_cast<const ConstantWithString*>(asNode(node));
    if (constant == nullptr || !constant->hasString())
        return "";
    std::unique_ptr<char[]> text(wcstojavamb(constant->getString().c_str()));
    return text ? std::string(text.get()) : std::string();
}

// A subtree search over child, whose parent is the driver's enforcer.
Enumeration* searchOver(const Node* child, void* owner)
{
    // The child may be null, as it is when the node was of the wrong class; the caller still
    // receives an enumeration object that it owns.
    return new SearchEnumeration(child, theJavaEnforcer(), asNode(owner));
}

// The checked cast used by the accessors: null when the node is null or not a T.
template <typename T> T* as(void* node) { return dynamic_cast<T*>(asNode(node)); }

}  // namespace

bool JavaClients::alwaysTrue(void*) { return true; }
bool JavaClients::alwaysFalse(void*) { return false; }

// ---- Names and texts ----

const char* JavaClients::getName(void* node)
{
    // The node is used without a check, so this accessor needs a non-null node, unlike those that
    // begin with as<T>.
    const Identifier* id = asNode(node)->getId();
    if (id == nullptr)
        return nullptr;
    // An anonymous identifier gets a fixed text, so its stored name is never read.
    if (id->isAnonymous())
        return "(anonymous)";
    return narrowedIdentifier(id);
}

// Built to any length: package names come from the sources.
const char* JavaClients::getPackageName(void* node)
{
    auto* package = as<PackageDecl>(node);
    // The code is compared as well as the class, so a node of a class derived from PackageDecl
    // with another code gets no package name.
    if (package == nullptr || asNode(node)->getCode() != NodeCode::PackageDecl)
        return nullptr;
    std::string buffer;
    // Walks from the innermost package outwards, putting each name in front. For c inside b inside
    // a, the buffer grows as "c", ".c", "b.c", ".b.c", "a.b.c".
    for (PackageDecl* p = package; p != nullptr; p = p->getParentPackage()) {
        std::string name;
        // One name that cannot be narrowed gives up the whole result, rather than returning a path
        // with a gap.
        if (p->getId() != nullptr && !narrowed(p->getId()->getName(), name))
            return nullptr;
        preAppend(buffer, name);
        if (p->getParentPackage() != nullptr)
            preAppend(buffer, ".");
    }
    return keep(std::move(buffer));
}

const char* JavaClients::getFilename(void*)
{
    JavaRuleEnforcer* enforcer = theJavaEnforcer();
    std::string name = enforcer != nullptr ? enforcer->getFile() : std::string();
    if (name.empty())
        return "";
    // A backslash is looked for only when the path has no forward slash at all.
    size_t separator = name.rfind('/');
    if (separator == std::string::npos)
        separator = name.rfind('\\');
    if (separator == std::string::npos)
        return keep(std::move(name));
    // With a directory in front, the last five characters are cut, the length of ".java":
    // "src/Foo.java" gives "Foo". The size test keeps the subtraction from wrapping below zero.
    std::string base = name.substr(separator + 1);
    if (base.find('.') != std::string::npos && base.size() >= 5)
        base.resize(base.size() - 5);
    return keep(std::move(base));
}

const char* JavaClients::getJavadocTagName(void* node)
{
    // Three cases differ here: a null node or a cell without a value gives an empty text, while a
    // node of another class gives null.
    if (node == nullptr)
        return "";
    auto* cell = as<DocTagList>(node);
    if (cell == nullptr)
        return nullptr;  // not a tag-list cell: no tag name
    if (cell->getValue() == nullptr)
        return "";
    std::string text;
    if (!narrowed(cell->getValue()->getTagText(), text))
        return nullptr;
    return keep(std::move(text));
}

const char* JavaClients::getContLabel(void* node)
{
    auto* statement = as<ContinueStmt>(node);
    return statement != nullptr ? narrowedIdentifier(statement->getLabel()) : nullptr;
}

const char* JavaClients::getBreakLabel(void* node)
{
    auto* statement = as<BreakStmt>(node);
    return statement != nullptr ? narrowedIdentifier(statement->getLabel()) : nullptr;
}

const char* JavaClients::getConstantRepresentation(void* node)
{
    const auto* constant = as<ConstantWithString>(node);
    if (constant == nullptr)
        return nullptr;
    // The surrounding quotes are removed only as a pair: "abc" with its quotes has five
    // characters, and the three from index 1 remain. The size test protects front and back on an
    // empty text and keeps a lone quote from counting as both ends.
    std::string text = wcsToString(constant->getString().c_str());
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return keep(std::move(text));
}

const char* JavaClients::matchUserTypeAccessAsString(void* node) { return accessWord(userTypeModifiers(node)); }
const char* JavaClients::matchDeclAccessAsString(void* node) { return accessWord(declModifiers(node)); }
const char* JavaClients::matchFuncAccessAsString(void* node) { return accessWord(funcModifiers(node)); }

// The choice is tested against the same word the string accessor returns, so both forms of the
// property agree.
bool JavaClients::matchUserTypeAccess(ChoiceComponent* choice, void* node)
{
    return choice->contains(matchUserTypeAccessAsString(node));
}
bool JavaClients::matchDeclAccess(ChoiceComponent* choice, void* node)
{
    return choice->contains(matchDeclAccessAsString(node));
}
bool JavaClients::matchFuncAccess(ChoiceComponent* choice, void* node)
{
    return choice->contains(matchFuncAccessAsString(node));
}

// ---- Lines and counts ----

double JavaClients::getLine(void*, bool& isValid)
{
    // This is the line the enforcer has reached, whatever node is passed; the next three accessors
    // read the line stored in the node.
    JavaRuleEnforcer* enforcer = theJavaEnforcer();
    return valid(isValid, enforcer != nullptr ? enforcer->getCurrentLine() : -1);
}

double JavaClients::getAbstractInterfaceLine(void* node, bool& isValid)
{
    auto* type = as<AbstractInterface>(node);
    return valid(isValid, type != nullptr ? type->getLine() : -1);
}

double JavaClients::getDeclLine(void* node, bool& isValid)
{
    auto* declaration = as<DeclNode>(node);
    return valid(isValid, declaration != nullptr ? declaration->getLine() : -1);
}

double JavaClients::getStmtLine(void* node, bool& isValid)
{
    auto* statement = as<StmtNode>(node);
    return valid(isValid, statement != nullptr ? statement->getLine() : -1);
}

double JavaClients::getMethodTotalLines(void* node, bool& isValid)
{
    auto* declaration = as<DeclNode>(node);
    if (declaration == nullptr)
        return valid(isValid, 0);
    return valid(isValid, static_cast<double>(declaration->getLastLine()) - declaration->getLine() + 1);
}

double JavaClients::getClassTotalLines(void* node, bool& isValid)
{
    auto* type = as<AbstractInterface>(node);
    if (type == nullptr)
        return valid(isValid, 0);
    return valid(isValid, static_cast<double>(type->getLastLine()) - type->getLine() + 1);
}

// Share of documented members as a whole percentage. The division is done in integers before the
// conversion, so 1 documented out of a divisor of 3 gives 33.
double JavaClients::percentOfJavadoc(void* node, bool& isValid)
{
    auto* type = as<AbstractInterface>(node);
    const NodeList* members = type != nullptr ? type->getFields() : nullptr;
    if (members == nullptr)
        return valid(isValid, 0);
    long long count = 0;
    const Node* last = nullptr;
    for (const NodeList* cell = members; cell != nullptr; cell = cell->getNext()) {
        ++count;
        last = cell->getValue();
    }
    // Only the last cell is checked for an implicit constructor, which has no source text of its
    // own and so should not lower the percentage.
    if (last != nullptr && last->getCode() == NodeCode::ImplicitConstructorDecl)
        --count;
    // The added 1 keeps the divisor above zero even when the implicit constructor was the only
    // member. With 3 counted members and 2 javadocs the result is 200 / 4 = 50.
    return valid(isValid, static_cast<double>(type->getNumberOfJavadoc() * 100LL / (count + 1)));
}

// ---- Constant values ----

bool JavaClients::getBooleanValue(void* node)
{
    auto* constant = as<BooleanConstant>(node);
    // False means either a false constant or a node that is no boolean constant.
    return constant != nullptr && constant->isTrue();
}

double JavaClients::getIntValue(void* node, bool& isValid)
{
    auto* constant = as<IntConstant>(node);
    return valid(isValid, constant != nullptr ? constant->getValue() : 0);
}

double JavaClients::getCharValue(void* node, bool& isValid)
{
    auto* constant = as<CharacterConstant>(node);
    return valid(isValid, constant != nullptr ? static_cast<double>(constant->getValue()) : 0);
}

// Decimal digits as strtol reads them, clamped to 32 bits here since our long is wider.
double JavaClients::getLongValue(void* node, bool& isValid)
{
    std::string text = sourceText(node);
    errno = 0;
    // Parsing stops at the first character that is not a digit, so "42L" gives 42, and a text
    // without leading digits gives 0.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    // A text of 3000000000 is cut to 2147483647 here; the next test does the same at the negative
    // end.
    if (value > INT_MAX)
        value = INT_MAX;
    if (value < INT_MIN)
        value = INT_MIN;
    return valid(isValid, static_cast<double>(value));
}

double JavaClients::getDoubleValue(void* node, bool& isValid)
{
    return valid(isValid, std::strtod(sourceText(node).c_str(), nullptr));
}

double JavaClients::getFloatValue(void* node, bool& isValid)
{
    // Going through float rounds to the precision a Java float has, so 0.1 becomes about
    // 0.10000000149 and compares like the value in the Java program.
    return valid(isValid, static_cast<double>(static_cast<float>(std::strtod(sourceText(node).c_str(), nullptr))));
}

// ---- Flags ----

bool JavaClients::isDeclStatic(void* node) { return (declModifiers(node) & JavaModifiers::STATIC) != 0; }
bool JavaClients::isDeclFinal(void* node) { return (declModifiers(node) & JavaModifiers::FINAL) != 0; }
bool JavaClients::isFuncStatic(void* node) { return (funcModifiers(node) & JavaModifiers::STATIC) != 0; }
bool JavaClients::isFuncFinal(void* node) { return (funcModifiers(node) & JavaModifiers::FINAL) != 0; }
bool JavaClients::isFuncSynchronized(void* node) { return (funcModifiers(node) & JavaModifiers::SYNCHRONIZED) != 0; }
bool JavaClients::isFuncNative(void* node) { return (funcModifiers(node) & JavaModifiers::NATIVE) != 0; }
bool JavaClients::isFuncAbstract(void* node) { return (funcModifiers(node) & JavaModifiers::ABSTRACT) != 0; }
// The type flags read the bits gathered by userTypeModifiers, not a stored modifier word.
bool JavaClients::isClassStatic(void* node) { return (userTypeModifiers(node) & JavaModifiers::STATIC) != 0; }
bool JavaClients::isTypeFinal(void* node) { return (userTypeModifiers(node) & JavaModifiers::FINAL) != 0; }
bool JavaClients::isTypeAbstract(void* node) { return (userTypeModifiers(node) & JavaModifiers::ABSTRACT) != 0; }

bool JavaClients::isAnonymous(void* node)
{
    const Identifier* id = asNode(node)->getId();
    return id != nullptr && id->isAnonymous();
}

bool JavaClients::isDeclDecl(void* node)
{
    // An anonymous node counts as declared whatever encloses it, so the context is not consulted.
    if (isAnonymous(node))
        return true;
    // The context is read in place, from the node down, as its enumeration would give it.
    Node** stack = nullptr;
    int index = -1;
    // On success stack and index describe the context in place, with index at its innermost entry;
    // nothing is copied and nothing has to be freed.
    if (!JavaRuleEnforcer::findContext(asNode(node), stack, index))
        return false;
    int code = asNode(node)->getCode();
    // Local classes and interfaces are judged by their direct container, other nodes by the first
    // container that is not a list.
    bool type = code == NodeCode::LocalClass || code == NodeCode::LocalInterface;
    for (; index >= 0; --index) {
        Node* element = stack[index];
        // The node itself may be on the stack and must not be taken for its own container.
        if (element == node)
            continue;
        int elementCode = element->getCode();
        // The first other element decides for a type: a node list means declaration level,
        // anything else does not.
        if (type)
            return elementCode == NodeCode::NodeList;
        // Lists are stepped over, so a field in a class member list reaches the class and gives
        // true, while a parameter in an argument list reaches the function and gives false.
        if (elementCode == NodeCode::NodeList)
            continue;
        return elementCode == NodeCode::LocalClass || elementCode == NodeCode::LocalInterface ||
               elementCode == NodeCode::DeclStmt;
    }
    return false;
}

bool JavaClients::hasJavadoc(void* node) { return getJavadoc(node) != nullptr; }

// Picks the javadoc by node code. The static casts rely on each code belonging to the class named
// beside it, so a new case must keep that pairing; implicit constructors and other kinds fall to
// the default and have none.
DocNode* JavaClients::getJavadoc(void* node)
{
    switch (asNode(node)->getCode()) {
    case NodeCode::LocalClass:
    case NodeCode::LocalInterface:
    case NodeCode::RemoteUserType: return static_cast<AbstractInterface*>(asNode(node))->javadoc();
    case NodeCode::NamedFunctionDecl:
    case NodeCode::ExplicitConstructorDecl: return static_cast<FunctionDecl*>(asNode(node))->javadoc();
    case NodeCode::FieldDecl: return static_cast<FieldDecl*>(asNode(node))->javadoc();
    default: return nullptr;
    }
}

// Inserting at the front lets getPackageName build its text from the innermost name outwards.
std::string& JavaClients::preAppend(std::string& buffer, const std::string& text)
{
    buffer.insert(0, text);
    return buffer;
}

// ---- Node enumerations over one child ----

#define BM_CHILD_ACCESSOR(Accessor, Class, child)                                                                      \
    Enumeration* JavaClients::Accessor(void* node)                                                                     \
    {                                                                                                                  \
        auto* owner = as<Class>(node);                                                                                 \
        return searchOver(owner != nullptr ? owner->child : nullptr, node);                                            \
    }

// Each accessor made by the macro checks the class of the node, then searches from the named child
// with the node as owner. A node of another class gives a search over a null child, so the result
// is an enumeration object in either case.
BM_CHILD_ACCESSOR(getUnaryOp, UnaryExprNode, getOp())
BM_CHILD_ACCESSOR(getBinaryOp1, BinaryExprNode, getOp1())
BM_CHILD_ACCESSOR(getBinaryOp2, BinaryExprNode, getOp2())
BM_CHILD_ACCESSOR(getDeclaration, DeclStmt, getDecls())
BM_CHILD_ACCESSOR(getWhileCond, WhileStmt, getCond())
BM_CHILD_ACCESSOR(getWhileBody, WhileStmt, getBody())
BM_CHILD_ACCESSOR(getDoWhileBody, DoWhileStmt, getBody())
BM_CHILD_ACCESSOR(getDoWhileCond, DoWhileStmt, getCond())
BM_CHILD_ACCESSOR(getTryBody, TryBlockStmt, getBody())
BM_CHILD_ACCESSOR(getTryCatch, TryBlockStmt, getCatches())
BM_CHILD_ACCESSOR(getTryFinally, TryBlockStmt, getFinally())
BM_CHILD_ACCESSOR(getThrowBody, ThrowStmt, getBody())
BM_CHILD_ACCESSOR(getSwitchIndex, SwitchStmt, getIndex())
BM_CHILD_ACCESSOR(getSwitchBody, SwitchStmt, getBody())
BM_CHILD_ACCESSOR(getReturnValue, ReturnStmt, getBody())
BM_CHILD_ACCESSOR(getCaseIndex, CaseLabel, getIndex())
BM_CHILD_ACCESSOR(getForE1, ForStmt, getE1())
BM_CHILD_ACCESSOR(getForE2, ForStmt, getE2())
BM_CHILD_ACCESSOR(getForE3, ForStmt, getE3())
BM_CHILD_ACCESSOR(getForBody, ForStmt, getBody())
BM_CHILD_ACCESSOR(getIfCond, IfStmt, getCond())
BM_CHILD_ACCESSOR(getIfThen, IfStmt, getThen())
BM_CHILD_ACCESSOR(getIfElse, IfStmt, getElse())
BM_CHILD_ACCESSOR(getBlockBody, BlockStmt, getBody())
BM_CHILD_ACCESSOR(getCompoundBody, CompoundStmt, getBody())
BM_CHILD_ACCESSOR(getArrayDim, ArrayType, getDim())
BM_CHILD_ACCESSOR(getCondCond, CondExpr, getCond())
BM_CHILD_ACCESSOR(getCondThen, CondExpr, getThen())
BM_CHILD_ACCESSOR(getCondElse, CondExpr, getElse())
BM_CHILD_ACCESSOR(getFuncArgs, FunctionDecl, getArgs())
BM_CHILD_ACCESSOR(getFuncThrows, FunctionDecl, getThrows())
BM_CHILD_ACCESSOR(getFuncReturnType, Node, getType())
BM_CHILD_ACCESSOR(getType, Node, getType())
BM_CHILD_ACCESSOR(getInitial, InitializedTypedDeclNode, getInitializer())
BM_CHILD_ACCESSOR(getPackage, UserType, getPackage())
BM_CHILD_ACCESSOR(getTypeBody, UserType, getFields())
#undef BM_CHILD_ACCESSOR

Enumeration* JavaClients::getCodeBody(void* node)
{
    // Two unrelated classes have a code body, so they are tried in turn; any other node gives a
    // search without a child.
    if (auto* code = as<CodeDecl>(node))
        return searchOver(code->getBody(), node);
    if (auto* statement = as<SynchronizedStmt>(node))
        return searchOver(statement->getBody(), node);
    return searchOver(nullptr, node);
}

// ---- Other node enumerations ----

Enumeration* JavaClients::getContext(void* node) { return JavaRuleEnforcer::getContext(asNode(node)); }

// The enumeration starts at the class the node reports, whereas getClassAncestors starts one step
// up, at the superclass of the type.
Enumeration* JavaClients::getClass(void* node) { return new AncestorEnumeration(asNode(node)->getClass()); }

Enumeration* JavaClients::getClassAncestors(void* node)
{
    auto* type = as<UserType>(node);
    return new AncestorEnumeration(type != nullptr ? type->getSuper() : nullptr);
}

Enumeration* JavaClients::getInterfaceAncestors(void* node)
{
    auto* type = as<UserType>(node);
    return new InterfaceEnumeration(type != nullptr ? type->getImplements() : nullptr);
}

Enumeration* JavaClients::getJavadocTag(void* node)
{
    // The missing javadoc is handled first, because the tag list is read through doc below.
    DocNode* doc = getJavadoc(node);
    if (doc == nullptr)
        return new EmptyJavadocEnumeration;
    // The owner of this search is the doc node and not the declaration, since the tags hang below
    // the javadoc.
    return new SearchEnumeration(doc->getTagList(), theJavaEnforcer(), doc);
}
