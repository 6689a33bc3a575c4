// RuleVisitor: base of every built-in coding rule. A rule walks one file's resolved tree with the default
// walk, keeps the current position and the enclosing classes, decides suppression and posts violations.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "Node.h"
#include "SearchVisitor.h"

class AbstractInterface;
class JavaMessageStrategy;
class JavaModifiers;
enum class RuleId;
class SuppRule;
class SuppressList;

class UserType;

// A class, its superclass, that one's superclass and so on, for a range-for loop:
//     for (UserType* cls : RuleVisitor::superclassChain(start)) ...
// The chain ends where a class has no superclass or comes back to a class already met (a cyclic chain,
// only in broken sources or class files). Short chains are tracked in place, with no allocation. With
// throughScopes, a superclass named with its scope (java.lang.Exception) stands for the class it names.
class SuperclassChain {
public:
    explicit SuperclassChain(UserType* start, bool throughScopes = false) : start(start), throughScopes(throughScopes)
    { }
    SuperclassChain(const SuperclassChain&) = delete;
    SuperclassChain& operator=(const SuperclassChain&) = delete;

    class iterator {
    public:
        iterator(SuperclassChain* chain, UserType* current) : chain(chain), current(current) { }
        UserType* operator*() const { return current; }
        iterator& operator++();
        bool operator==(const iterator& other) const { return current == other.current; }
        bool operator!=(const iterator& other) const { return current != other.current; }

    private:
        SuperclassChain* chain;
        UserType* current;
    };
    iterator begin();
    iterator end() { return iterator(this, nullptr); }

private:
    // False when cls was met before.
    bool meet(const UserType* cls);

    static constexpr int InPlace = 16;
    UserType* start;
    bool throughScopes;
    const UserType* firstMet[InPlace];
    int metInPlace = 0;
    std::unordered_set<const UserType*> moreMet;
};

class RuleVisitor : public SearchVisitor {
public:
    // fileName is accepted for the constructor pattern of the rules; reports take their file from the
    // current position instead.
    RuleVisitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);
    ~RuleVisitor() override;

    // 10 selects the Japanese (Shift-JIS) texts of every rule; anything else English.
    static int Locale_Ja;
    static void setLocaleJa();
    // Whether the rules report in Japanese: every choice between a rule's English and Japanese texts asks this.
    static bool inJapanese() { return Locale_Ja == 10; }

    // Identity of the rule.
    virtual std::string description() const;
    virtual void setDescription(std::string text);
    virtual std::string severity() const;
    // Stores the severity code; in viewer mode the letter codes become "1" to "5" and others store nothing.
    virtual void severity(std::string code);
    virtual bool toQuell() const;
    virtual bool shouldSkipRepeatedWarning();
    std::string itemName() const { return itemId; }
    void itemName(std::string item) { itemId = std::move(item); }

    // Enclosing classes, outermost first.
    void pushClassName(AbstractInterface* cls);
    void popClassName();
    // Simple name of the innermost named class (anonymous classes skipped); "" when none.
    std::string className() const;
    bool classNameInStack(std::string name) const;

    // Current position: every report carries it.
    void setSourceInfo(SourceInfo info);
    SourceInfo getSourceInfo() const { return sourceInfo; }
    std::string getFile() const { return sourceInfo.file; }
    int getLine() const { return sourceInfo.line; }

    // Reports one violation at the current position unless suppressed.
    void warning(std::string text);
    // True when a violation is to be reported now.
    bool _fire();
    // Verdict of one suppression entry on the rule's own description: 0 report, 1 suppress, 2 and 3 none.
    int pair(const SuppRule& entry, const SuppRule& own) const;
    bool skipRepeatedWarning(std::string text);

    // Utilities for the rules.
    static SuperclassChain superclassChain(UserType* start) { return SuperclassChain(start); }
    // The class a type node stands for: a scoped name (java.io.InputStream) gives the class it names, a
    // named class type is itself; null for any other type (primitive, array) and for null.
    static UserType* namedClassOf(Node* type);
    // The class a type stands for and its superclasses, scoped names standing for the classes they name:
    // what the type tests of the rules (exception, stream, error classes) follow.
    static SuperclassChain classChain(Node* type) { return SuperclassChain(namedClassOf(type), true); }
    bool matchModifier(std::string word, const JavaModifiers& modifiers) const;
    bool isSerialVersionUID(FieldDecl* field);
    bool typeIsInstanceof(TypeNode* type, const char* name);
    // True when the node is met as an entry of a member list being walked (the walk keeps the list cell
    // it visits on the ancestor stack, right above the entry), not reached through an expression.
    bool metAsMember(const Node* node) const;
    // True for an instance initializer block: a plain block standing in its class's member list.
    bool isInstanceInitializer(const BlockStmt* block) const { return metAsMember(block); }

    // Walk hooks: class stack with depth cap, local variable positions, statement positions.
    void visitLocalClass(LocalClass* node) override;
    void visitVarDecl(VarDecl* node) override;
    void visitLabelStmt(LabelStmt* node) override;
    void visitSwitchLabelStmt(SwitchLabelStmt* node) override;
    void visitClassDeclStmt(ClassDeclStmt* node) override;
    void visitIfStmt(IfStmt* node) override;
    void visitBlockStmt(BlockStmt* node) override;
    void visitWhileStmt(WhileStmt* node) override;
    void visitReturnStmt(ReturnStmt* node) override;
    void visitThrowStmt(ThrowStmt* node) override;
    void visitSynchronizedStmt(SynchronizedStmt* node) override;
    void visitCatchStmt(CatchStmt* node) override;
    void visitFinallyStmt(FinallyStmt* node) override;
    void visitCompoundStmt(CompoundStmt* node) override;
    void visitDoWhileStmt(DoWhileStmt* node) override;
    void visitForStmt(ForStmt* node) override;
    void visitSwitchStmt(SwitchStmt* node) override;
    void visitDeclStmt(DeclStmt* node) override;
    void visitTryBlockStmt(TryBlockStmt* node) override;
    void visitBreakStmt(BreakStmt* node) override;
    void visitContinueStmt(ContinueStmt* node) override;

protected:
    // What every rule's constructor does first: takes the description in the language of the moment, the
    // item and the severity code from the rule's row of the rule table.
    void takeRow(RuleId id);

    JavaMessageStrategy& strategy;
    const SuppressList& suppressList;
    std::string severityCode;
    std::string descriptionText;
    bool quellMode;
    bool inDeclStmt = false;
    SourceInfo sourceInfo;
    std::string itemId;
    std::vector<AbstractInterface*> classStack;
    std::vector<std::string> reportedTexts;
};
