// JavaRuleEnforcer: the analyser's host of the user-rule engine. It gives the engine the Java node kinds,
// rule records, vocabulary, property tables and client creator, and as a SearchVisitor walks a file's
// syntax tree, handing each node to the combined enforcer while its context stack holds the node's
// ancestors (where the property accessors read them). Violations go to the analyser's violation channel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "ComboEnforcer.h"
#include "Message.h"
#include "NodeCodes.h"
#include "RuleEnforcer.h"
#include "SearchVisitor.h"
#include "TessRule.h"

class JavaMessageStrategy;
class JREContext;
class SuppressList;

// The binding's rule record; nothing of its own.
class JavaTessRule : public TessRule {
public:
    void init() { }
};

class JavaRuleEnforcer : public RuleEnforcer, public SearchVisitor {
public:
    // registered: joins the engine's list of enforcers (the first becomes theEnforcer). withTables:
    // installs the Java vocabulary and property tables.
    JavaRuleEnforcer(bool registered, bool withTables);
    ~JavaRuleEnforcer() override;

    int getNTypes() override { return NodeCode::Count; }
    int getNodeID(void* node) override;
    TessRule* createRule() override { return new JavaTessRule; }
    void tweak(TessRule* rule, NodeClient* root) override;
    ClientCreator* createClientCreator() override;
    // Evaluates the rules for one node; a subtree search counts instead.
    virtual void search(Node* node);

    // Installs the vocabulary and the 803 property records (built once for the process).
    void initializeTables();
    // Prints the lookup-failure banner when names failed to bind, and indexes the loaded rules afresh.
    void combine();
    // Runs the combined rules over the tree under root (the file's top node list). The suppressions and
    // the viewer flag are not consulted: user-rule violations are never suppressed.
    void check(const std::string& file, JavaMessageStrategy& violations, const SuppressList& suppressions,
               bool viewerMode, Node* root);

    void visit(Node* node) { search(node); }
    // Hands a violation to the channel of the current check.
    void post(Message m);
    void setCurrentNode(Node* node)
    {
        currentNode = node;
        if (!keptSearches.empty())
            keptSearches.clear();
    }
    Node* getCurrentNode() const { return currentNode; }
    // The node and then its ancestors, from the first registered enforcer whose stack holds the node;
    // null when none does. The caller owns the result, which must not outlive a push on that stack.
    static JREContext* getContext(Node* node);
    // The stack and index where getContext would start its enumeration; false when no enforcer holds node.
    static bool findContext(Node* node, Node**& stack, int& index);
    // How many times findContext has run in this process: an answer computed while it did not move read
    // no context stack.
    static uint64_t contextReads() { return contextReadCount; }
    // The answer kept for (client, node) since the current node was last set; null when none.
    const bool* keptSearch(const void* client, const void* node) const;
    void keepSearch(const void* client, const void* node, bool answer) { keptSearches[{client, node}] = answer; }
    int getCurrentLine() const;
    std::string getCurrentClassName() const;
    std::string getFile() const { return file; }
    Node** getContextData() const { return contextStack; }

#define BM_DECLARE_VISIT(Class, slot) void visit##Class(Class* node) override;
    BM_VISITOR_SLOTS(BM_DECLARE_VISIT)
#undef BM_DECLARE_VISIT

protected:
    // The members of a declared type, the initializer of a declared variable, the body (and for
    // constructors the parameters) of a declared method: the walk's gates.
    void walkAfterSearch(LocalClass* node);
    void walkAfterSearch(LocalInterface* node);
    void walkAfterSearch(RemoteUserType*) { }
    void walkAfterSearch(VarDecl* node);
    void walkAfterSearch(FieldDecl* node);
    void walkAfterSearch(NamedFunctionDecl* node);
    void walkAfterSearch(ExplicitConstructorDecl* node);
    template <typename T> void walkAfterSearch(T*) { }

    Node* currentNode = nullptr;
    std::string file;
    JavaMessageStrategy* violations = nullptr;
    std::unique_ptr<ComboEnforcer> combo;

private:
    struct PairHash {
        size_t operator()(const std::pair<const void*, const void*>& key) const
        {
            return std::hash<const void*>()(key.first) * 31 + std::hash<const void*>()(key.second);
        }
    };
    // Answers of effect-free subtree searches while the current node stays (see JavaIndirectNodeClient).
    std::unordered_map<std::pair<const void*, const void*>, bool, PairHash> keptSearches;
    static inline uint64_t contextReadCount = 0;

    void walkTypeMembers(Node* type, NodeList* members);
    bool opens(Node* node);
};

// The driver's enforcer as the accessors reach it (theEnforcer), or null when it is not a Java one.
JavaRuleEnforcer* theJavaEnforcer();
