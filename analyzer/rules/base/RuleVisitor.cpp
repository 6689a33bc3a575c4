// The shared part of the built-in rules: identity, positions, class stack, suppression and reporting.
#include "RuleVisitor.h"

#include <cstring>
#include <memory>

#include "AbstractInterface.h"
#include "Files.h"
#include "Identifier.h"
#include "JavaMessageStrategy.h"
#include "JavaModifiers.h"
#include "JavaRuleMessage.h"
#include "Pathname.h"
#include "RuleTable.h"
#include "RunSwitches.h"
#include "StringUtil.h"
#include "SuppressList.h"
#include "SyntaxTree.h"
#include "UserType.h"
#include "WideText.h"

int RuleVisitor::Locale_Ja = 0;

void RuleVisitor::setLocaleJa() { Locale_Ja = 10; }

RuleVisitor::RuleVisitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions,
                         bool toQuell)
    : strategy(strategy), suppressList(suppressions), quellMode(toQuell), sourceInfo(FileUnknown, -1)
{
    // A rule walks the declarations of the checked file where they stand. A name in an expression is the
    // declaration it refers to, possibly in another file: it reaches visitReference, not the rule's hook
    // for its kind, so no rule enters a used field, a called method or a created class from there.
    followReferences = false;
}

RuleVisitor::~RuleVisitor() = default;

void RuleVisitor::takeRow(RuleId id)
{
    const RuleRow& row = ruleRow(id);
    descriptionText = inJapanese() ? row.japanese : row.english;
    itemId = row.item;
    severity(row.severity);
}

std::string RuleVisitor::description() const { return descriptionText; }
void RuleVisitor::setDescription(std::string text) { descriptionText = std::move(text); }
std::string RuleVisitor::severity() const { return severityCode; }
bool RuleVisitor::toQuell() const { return quellMode; }
bool RuleVisitor::shouldSkipRepeatedWarning() { return false; }

void RuleVisitor::severity(std::string code)
{
    if (!toQuell()) {
        severityCode = std::move(code);
        return;
    }
    // The viewer ranks severities by number.
    static const char* const letters[] = {"I", "PV", "V", "PSV", "SV"};
    static const char* const digits[] = {"1", "2", "3", "4", "5"};
    for (int i = 0; i < 5; ++i)
        if (code == letters[i]) {
            severityCode = digits[i];
            return;
        }
}

// ---- Class stack ----

void RuleVisitor::pushClassName(AbstractInterface* cls) { classStack.push_back(cls); }

void RuleVisitor::popClassName()
{
    if (!classStack.empty())
        classStack.pop_back();
}

std::string RuleVisitor::className() const
{
    for (auto it = classStack.rbegin(); it != classStack.rend(); ++it) {
        const Identifier* id = *it ? (*it)->getId() : nullptr;
        // A source class's name is all of it, "$" included (a generated CUP$Parser$actions).
        const wchar_t* name = id ? id->getFullName() : nullptr;
        if (name == nullptr || name[0] == L'\0')
            return std::string();
        // Anonymous classes are named by their number: the enclosing named class stands for them.
        if (name[0] >= L'0' && name[0] <= L'9')
            continue;
        return wcsToString(name);
    }
    return std::string();
}

bool RuleVisitor::classNameInStack(std::string name) const
{
    for (AbstractInterface* cls : classStack) {
        const Identifier* id = cls ? cls->getId() : nullptr;
        if (id != nullptr && wcsToString(id->getFullName()) == name)
            return true;
    }
    return false;
}

void RuleVisitor::setSourceInfo(SourceInfo info) { sourceInfo = std::move(info); }

// ---- Reporting ----

void RuleVisitor::warning(std::string text)
{
    if (!_fire())
        return;
    Message message(new JavaRuleMessage(false, this, std::move(text)));
    std::string violation;
    message->lookup("message", violation);
    if (skipRepeatedWarning(violation))
        return;
    std::string klass = className();
    strategy.post(message, runningKovra != 0, klass.c_str());
}

bool RuleVisitor::_fire()
{
    if (runningKovra)
        return true;
    if (toQuell())
        return true;
    if (suppressList.empty())
        return true;
    SuppRule own(itemId, true, getFile(), className(), severity());
    return suppressList.decide(own) != 1;
}

int RuleVisitor::pair(const SuppRule& entry, const SuppRule& own) const { return SuppressList::verdict(entry, own); }

bool RuleVisitor::skipRepeatedWarning(std::string text)
{
    if (!shouldSkipRepeatedWarning())
        return false;
    for (const std::string& seen : reportedTexts)
        if (seen == text)
            return true;
    reportedTexts.push_back(std::move(text));
    return false;
}

// ---- Utilities ----

bool RuleVisitor::matchModifier(std::string word, const JavaModifiers& modifiers) const
{
    const char* w = word.c_str();
    if (word.empty())
        return true;
    if (stricmp(w, "private") == 0)
        return modifiers.hasModifier(JavaModifiers::PRIVATE);
    if (stricmp(w, "protected") == 0)
        return modifiers.hasModifier(JavaModifiers::PROTECTED);
    if (stricmp(w, "public") == 0)
        return modifiers.hasModifier(JavaModifiers::PUBLIC);
    if (stricmp(w, "final") == 0)
        return modifiers.hasModifier(JavaModifiers::FINAL);
    if (stricmp(w, "package") == 0)
        return !modifiers.hasModifier(JavaModifiers::PUBLIC) && !modifiers.hasModifier(JavaModifiers::PRIVATE) &&
               !modifiers.hasModifier(JavaModifiers::PROTECTED) && !modifiers.hasModifier(JavaModifiers::FINAL);
    return false;
}

bool RuleVisitor::isSerialVersionUID(FieldDecl* field)
{
    if (field == nullptr)
        return false;
    std::unique_ptr<char[]> name(wcstoscs(field->getName()));
    return name != nullptr && std::string(name.get()) == "serialVersionUID";
}

bool RuleVisitor::typeIsInstanceof(TypeNode* type, const char* name)
{
    if (type == nullptr || name == nullptr || !type->isA(NamedUserTypeMeta))
        return false;
    const char* dot = std::strrchr(name, '.');
    std::string simple = dot ? dot + 1 : name;
    // Only named class types are followed: a qualified or absent superclass ends the test.
    for (UserType* cls : superclassChain(static_cast<UserType*>(type))) {
        if (!cls->isA(NamedUserTypeMeta))
            return false;
        const Identifier* id = cls->getId();
        if (id != nullptr) {
            std::unique_ptr<char[]> narrow(wcstoscs(id->getName()));
            if (narrow != nullptr && simple == narrow.get())
                return true;
        }
    }
    return false;
}

// ---- Superclass chain ----

UserType* RuleVisitor::namedClassOf(Node* type)
{
    if (type != nullptr && type->getCode() == NodeCode::ScopedType)
        type = static_cast<ScopedType*>(type)->getSpecificType();
    return type != nullptr && type->isA(NamedUserTypeMeta) ? static_cast<UserType*>(type) : nullptr;
}

bool SuperclassChain::meet(const UserType* cls)
{
    for (int i = 0; i < metInPlace; ++i)
        if (firstMet[i] == cls)
            return false;
    if (metInPlace < InPlace) {
        firstMet[metInPlace++] = cls;
        return true;
    }
    return moreMet.insert(cls).second;
}

SuperclassChain::iterator SuperclassChain::begin()
{
    metInPlace = 0;
    moreMet.clear();
    if (start == nullptr)
        return end();
    meet(start);
    return iterator(this, start);
}

SuperclassChain::iterator& SuperclassChain::iterator::operator++()
{
    UserType* next = current->getSuper();
    if (chain->throughScopes && next != nullptr && next->getCode() == NodeCode::ScopedType)
        next = RuleVisitor::namedClassOf(next);
    current = next != nullptr && chain->meet(next) ? next : nullptr;
    return *this;
}

// ---- Walk hooks ----

void RuleVisitor::visitLocalClass(LocalClass* node)
{
    // Shared by every rule: bounds the walk of classes nested in classes (11 levels).
    static int recur = 0;
    if (recur > 10)
        return;
    ++recur;
    pushClassName(node);
    pushContext(node);
    if (node->getFields() != nullptr)
        node->getFields()->visit(*this);
    popContext();
    popClassName();
    --recur;
}

void RuleVisitor::visitDeclStmt(DeclStmt* node)
{
    inDeclStmt = true;
    SearchVisitor::visitDeclStmt(node);
    inDeclStmt = false;
}

void RuleVisitor::visitVarDecl(VarDecl* node)
{
    if (!inDeclStmt)
        return;
    SourceInfo saved = sourceInfo;
    sourceInfo = node->getSourceInfo();
    SearchVisitor::visitVarDecl(node);
    sourceInfo = saved;
}

#define BM_RULE_STATEMENT_HOOK(Kind)                                                                                   \
    void RuleVisitor::visit##Kind(Kind* node)                                                                          \
    {                                                                                                                  \
        sourceInfo = node->getSourceInfo();                                                                            \
        SearchVisitor::visit##Kind(node);                                                                              \
    }
BM_RULE_STATEMENT_HOOK(LabelStmt)
BM_RULE_STATEMENT_HOOK(SwitchLabelStmt)
BM_RULE_STATEMENT_HOOK(ClassDeclStmt)
BM_RULE_STATEMENT_HOOK(IfStmt)
BM_RULE_STATEMENT_HOOK(WhileStmt)
BM_RULE_STATEMENT_HOOK(ReturnStmt)
BM_RULE_STATEMENT_HOOK(ThrowStmt)
BM_RULE_STATEMENT_HOOK(SynchronizedStmt)
BM_RULE_STATEMENT_HOOK(CatchStmt)
BM_RULE_STATEMENT_HOOK(FinallyStmt)
BM_RULE_STATEMENT_HOOK(CompoundStmt)
BM_RULE_STATEMENT_HOOK(DoWhileStmt)
BM_RULE_STATEMENT_HOOK(ForStmt)
BM_RULE_STATEMENT_HOOK(SwitchStmt)
BM_RULE_STATEMENT_HOOK(TryBlockStmt)
BM_RULE_STATEMENT_HOOK(BreakStmt)
BM_RULE_STATEMENT_HOOK(ContinueStmt)
#undef BM_RULE_STATEMENT_HOOK

bool RuleVisitor::metAsMember(const Node* node) const
{
    const int32_t top = getContextIndex();
    if (top < 0)
        return false;
    const Node* parent = getContextStack()[top];
    return parent->getCode() == NodeCode::NodeList && static_cast<const NodeList*>(parent)->getValue() == node;
}

// An instance initializer block is walked like a static initializer block: not while a body or initializer
// is being walked, and with the in-function flag set. The default walk would otherwise enter it again in
// every class walked anew from inside it (the class of a new expression), so classes creating one another
// from such blocks would cost a walk exponential in the nesting cap.
void RuleVisitor::visitBlockStmt(BlockStmt* node)
{
    const bool initializer = isInstanceInitializer(node);
    if (initializer) {
        if (inFunction())
            return;
        enterFunction();
    }
    sourceInfo = node->getSourceInfo();
    SearchVisitor::visitBlockStmt(node);
    if (initializer)
        exitFunction();
}
