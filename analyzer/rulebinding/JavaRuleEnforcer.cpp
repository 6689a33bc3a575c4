// The Java rule enforcer: rule loading hooks, combine and check, the gated walk, and where a node stands
// (its line, its enclosing class) for the properties and violation messages.
#include "JavaRuleEnforcer.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "AbstractInterface.h"
#include "DocNode.h"
#include "Identifier.h"
#include "JavaClientCreator.h"
#include "JavaClients.h"
#include "JavaMessageStrategy.h"
#include "PackageDecl.h"
#include "RemoteUserType.h"
#include "RuleComponent.h"
#include "RunSwitches.h"
#include "SearchEnumeration.h"
#include "UserType.h"
#include "WideText.h"

// Null comes back both when there is no enforcer at all and when the registered one is of another
// class, since dynamic_cast of a null pointer gives null. Callers have to test the result.
JavaRuleEnforcer* theJavaEnforcer() { return dynamic_cast<JavaRuleEnforcer*>(RuleEnforcer::getTheEnforcer()); }

JavaRuleEnforcer::JavaRuleEnforcer(bool registered, bool withTables) : RuleEnforcer(registered)
{
    if (withTables)
        initializeTables();
}

JavaRuleEnforcer::~JavaRuleEnforcer() = default;

// The void pointer must have been made from a Node*. It carries no type, so a pointer converted
// from some other base would be read wrongly here.
int JavaRuleEnforcer::getNodeID(void* node) { return static_cast<Node*>(node)->getCode(); }

// The cast relies on createRule, which makes JavaTessRule objects; a rule created in another way
// must not be passed in.
void JavaRuleEnforcer::tweak(TessRule* rule, NodeClient*) { static_cast<JavaTessRule*>(rule)->init(); }

ClientCreator* JavaRuleEnforcer::createClientCreator() { return new JavaClientCreator(this); }

void JavaRuleEnforcer::combine()
{
    // One failure prints "1 lookup failure" and three print "3 lookup failures". The banner does
    // not stop the rules from being combined.
    int failures = RuleComponent::lookupFailures();
    if (failures > 0)
        std::printf("***\n*** %d lookup failure%s\n***\n", failures, failures == 1 ? "" : "s");
    // A new ComboEnforcer replaces the previous one, so calling combine again picks up rules
    // loaded since. Rules and root clients are paired by index, the loop stops at the shorter
    // list, and finish comes after the last add.
    combo = std::make_unique<ComboEnforcer>(this);
    for (size_t i = 0; i < rules.size() && i < rootClients.size(); ++i)
        combo->add(rules[i], rootClients[i]);
    combo->finish();
}

void JavaRuleEnforcer::check(const std::string& fileName, JavaMessageStrategy& channel, const SuppressList&, bool,
                             Node* root)
{
    file = fileName;
    // The channel is kept as a pointer beyond this call, so it must outlive any later post. It is
    // set before the walk because violations are posted from within it.
    violations = &channel;
    // Rules are combined on the first check alone; rules loaded later take no part until combine
    // is called again.
    if (!combo)
        combine();
    combo->reset();
    // With no rule naming a node kind the walk would search every node for nothing.
    if (root != nullptr && combo->acceptsAny())
        root->visit(*this);
    // Collectors run even when the walk was skipped or the tree was null. The current node is null
    // at this point.
    combo->doCollectors();
}

void JavaRuleEnforcer::search(Node* node)
{
    // Setting the current node also drops the kept search answers, which hold for one node only.
    // The node is pushed as well, so that findContext can locate it while its rules run; the push
    // and pop here must stay balanced.
    setCurrentNode(node);
    pushContext(node);
    if (combo)
        combo->search(node);
    popContext();
    setCurrentNode(nullptr);
}

const bool* JavaRuleEnforcer::keptSearch(const void* client, const void* node) const
{
    // Null means that no answer is kept, while a pointer to false is a kept negative answer. The
    // pointer goes stale at the next setCurrentNode, which clears the map.
    auto kept = keptSearches.find({client, node});
    return kept != keptSearches.end() ? &kept->second : nullptr;
}

void JavaRuleEnforcer::post(Message m)
{
    // Without a channel the message is dropped. The class name is a temporary that lives until the
    // call returns, so its characters must not be kept by pointer.
    if (violations != nullptr)
        violations->post(m, runningKovra != 0, getCurrentClassName().c_str());
}

JREContext* JavaRuleEnforcer::getContext(Node* node)
{
    Node** stack = nullptr;
    int index = -1;
    return findContext(node, stack, index) ? new JREContext(stack, index) : nullptr;
}

bool JavaRuleEnforcer::findContext(Node* node, Node**& stack, int& index)
{
    // Counted before the search, so that a lookup which finds nothing also marks an answer as
    // dependent on the context stacks.
    ++contextReadCount;
    for (RuleEnforcer* registered : *RuleEnforcer::getEnforcers()) {
        auto* enforcer = dynamic_cast<JavaRuleEnforcer*>(registered);
        if (enforcer == nullptr)
            continue;
        Node** entries = enforcer->getContextData();
        // The stack is read from the top, so a node that occurs twice is found at its innermost
        // place: with A, B, A on the stack, asking for A gives index 2. On failure the two outputs
        // are left as they were.
        for (int i = enforcer->getContextIndex(); i >= 0; --i) {
            if (entries[i] == node) {
                stack = entries;
                index = i;
                return true;
            }
        }
    }
    return false;
}

namespace {

// The first line of a declaration, statement, class or interface; -1 for other nodes.
int lineOf(const Node* node, bool withConstants)
{
    if (auto* declaration = dynamic_cast<const DeclNode*>(node))
        return declaration->getLine();
    if (auto* statement = dynamic_cast<const StmtNode*>(node))
        return statement->getLine();
    int code = node->getCode();
    if (code == NodeCode::LocalClass || code == NodeCode::LocalInterface)
        return static_cast<const AbstractInterface*>(node)->getLine();
    // Constants are considered on request only; getCurrentLine asks for them for the current node,
    // never for its ancestors.
    if (withConstants && code == NodeCode::IntConstant)
        return static_cast<const IntConstant*>(node)->getLine();
    return -1;
}

bool hasLine(const Node* node)
{
    // This must name the same kinds as lineOf does without constants. A kind accepted here but
    // unknown to lineOf would make getCurrentLine return -1 instead of trying the ancestors.
    return dynamic_cast<const DeclNode*>(node) != nullptr || dynamic_cast<const StmtNode*>(node) != nullptr ||
           node->getCode() == NodeCode::LocalClass || node->getCode() == NodeCode::LocalInterface;
}

// The narrowed name of a class unless it is missing, cannot be narrowed or begins with a digit (the
// numbers of anonymous classes).
bool namedClass(const UserType* type, std::string& name)
{
    const Identifier* id = type != nullptr ? type->getId() : nullptr;
    if (id == nullptr)
        return false;
    std::unique_ptr<char[]> narrow(wcstoscs(id->getName()));
    // The cast to unsigned char is needed because isdigit is undefined for negative char values. A
    // class named 1 is refused and the caller looks further out; name is written on success alone.
    if (!narrow || std::isdigit(static_cast<unsigned char>(narrow[0])))
        return false;
    name = narrow.get();
    return true;
}

}  // namespace

int JavaRuleEnforcer::getCurrentLine() const
{
    if (currentNode != nullptr) {
        if (hasLine(currentNode))
            return lineOf(currentNode, false);
        if (currentNode->getCode() == NodeCode::IntConstant) {
            int line = lineOf(currentNode, true);
            if (line != -1)
                return line;
        }
    }
    for (int i = contextIndex; i >= 0; --i) {
        if (hasLine(contextStack[i]))
            return lineOf(contextStack[i], false);
    }
    return -1;
}

std::string JavaRuleEnforcer::getCurrentClassName() const
{
    std::string name;
    // Fields, methods and explicit constructors know their container class, so that is tried
    // first. Other declarations leave the candidate null and are resolved through the stack.
    if (currentNode != nullptr && JavaClients::isDeclDecl(currentNode)) {
        const UserType* candidate = nullptr;
        switch (currentNode->getCode()) {
        case NodeCode::FieldDecl: candidate = static_cast<FieldDecl*>(currentNode)->getContainerClass(); break;
        case NodeCode::NamedFunctionDecl:
        case NodeCode::ExplicitConstructorDecl:
            candidate = static_cast<FunctionDecl*>(currentNode)->getContainerClass();
            break;
        default: break;
        }
        if (namedClass(candidate, name))
            return name;
    }
    // Going from the innermost entry outward skips numbered anonymous classes, so code inside
    // class 1 of Outer is reported under Outer when an ancestor yields that name.
    for (int i = contextIndex; i >= 0; --i) {
        if (namedClass(contextStack[i]->getClass(), name))
            return name;
    }
    return "";
}

// ---- The walk: every node is searched before its children; declarations open only where declared ----

namespace {

// A kind marked true needs its own walkAfterSearch overload; without one the empty template would
// be chosen and its children would not be walked. RemoteUserType has an empty overload on purpose
// of the gate: it is searched but not entered.
template <typename T> constexpr bool kGated = false;
template <> constexpr bool kGated<LocalClass> = true;
template <> constexpr bool kGated<LocalInterface> = true;
template <> constexpr bool kGated<RemoteUserType> = true;
template <> constexpr bool kGated<VarDecl> = true;
template <> constexpr bool kGated<FieldDecl> = true;
template <> constexpr bool kGated<NamedFunctionDecl> = true;
template <> constexpr bool kGated<ExplicitConstructorDecl> = true;

// Declarations walked at their own place are not inside an expression, even when their class is an
// anonymous class created inside one.
class DeclarationLevel {
public:
    // The old depths are copied in the initializer list, before the body sets the caller's
    // counters to zero through the references. The destructor puts them back however the scope is
    // left.
    DeclarationLevel(int32_t& expressionDepth, int32_t& declDepth)
        : expressionDepth(expressionDepth), declDepth(declDepth), savedExpression(expressionDepth), savedDecl(declDepth)
    {
        expressionDepth = 0;
        declDepth = 0;
    }
    ~DeclarationLevel()
    {
        expressionDepth = savedExpression;
        declDepth = savedDecl;
    }

private:
    int32_t& expressionDepth;
    int32_t& declDepth;
    int32_t savedExpression;
    int32_t savedDecl;
};

}  // namespace

// These functions are not templates, so both branches of the if constexpr must compile for each
// class. That is why the header has a catch-all walkAfterSearch template for kinds that are not
// gated.
#define BM_DEFINE_VISIT(Class, slot)                                                                                   \
    void JavaRuleEnforcer::visit##Class(Class* node)                                                                   \
    {                                                                                                                  \
        visit(node);                                                                                                   \
        if constexpr (kGated<Class>)                                                                                   \
            walkAfterSearch(node);                                                                                     \
        else                                                                                                           \
            SearchVisitor::visit##Class(node);                                                                         \
    }
BM_VISITOR_SLOTS(BM_DEFINE_VISIT)
#undef BM_DEFINE_VISIT

void JavaRuleEnforcer::walkTypeMembers(Node* type, NodeList* members)
{
    // A class met again below itself (through a reference) is not walked a second time.
    pushContext(type);
    if (members != nullptr && opens(type)) {
        DeclarationLevel level(expressionDepth, declDepth);
        visitChild(members);
    }
    popContext();
}

void JavaRuleEnforcer::walkAfterSearch(LocalClass* node) { walkTypeMembers(node, node->getFields()); }
void JavaRuleEnforcer::walkAfterSearch(LocalInterface* node) { walkTypeMembers(node, node->getFields()); }

// A declaration met again inside itself (a variable whose initializer names it) is not opened twice.
bool JavaRuleEnforcer::opens(Node* node) { return !isOnContextStack(node) && JavaClients::isDeclDecl(node); }

void JavaRuleEnforcer::walkAfterSearch(VarDecl* node)
{
    // The push made during search is already undone, so the node goes back on the stack as an
    // ancestor for its children. The pop below runs whether or not the node was opened.
    pushContext(node);
    if (opens(node))
        SearchVisitor::visitVarDecl(node);
    popContext();
}

void JavaRuleEnforcer::walkAfterSearch(FieldDecl* node)
{
    pushContext(node);
    if (opens(node))
        SearchVisitor::visitFieldDecl(node);
    popContext();
}

void JavaRuleEnforcer::walkAfterSearch(NamedFunctionDecl* node)
{
    pushContext(node);
    // Abstract and native methods have no body and are not entered. Unlike for constructors, the
    // parameters of a method are not walked here.
    if (node->getBody() != nullptr && opens(node)) {
        DeclarationLevel level(expressionDepth, declDepth);
        visitChild(node->getBody());
    }
    popContext();
}

void JavaRuleEnforcer::walkAfterSearch(ExplicitConstructorDecl* node)
{
    pushContext(node);
    if (opens(node)) {
        DeclarationLevel level(expressionDepth, declDepth);
        visitChild(node->getArgs());
        visitChild(node->getBody());
    }
    popContext();
}
