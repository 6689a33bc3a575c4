// A host that evaluates rules over the toy tree: the toy words, a fuller property table (node and node-list
// properties, a choice with a text twin, per-kind accessors of one name), its own client creator, an output
// client that records every report, and the enumeration of a node's children. Test-only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ComboEnforcer.h"
#include "EnforcerClient.h"
#include "NodeClient.h"
#include "OutputClient.h"
#include "RuleFileWriter.h"
#include "ToyHost.h"

namespace toyeval {

using toyhost::ToyNode;

struct Report {
    std::string text;
    ToyNode* node;
    TessRule* rule;
};

class ChildEnumeration : public Enumeration {
public:
    explicit ChildEnumeration(ToyNode* node) : node(node) { }
    bool hasMoreElements() override { return next < node->children.size(); }
    void* nextElement() override { return hasMoreElements() ? node->children[next++] : nullptr; }

private:
    ToyNode* node;
    size_t next = 0;
};

class RecordingOutput : public OutputClient {
public:
    RecordingOutput(OutputComponent* component, ClientCreator* creator, std::vector<Report>* log)
        : OutputClient(component, creator), log(log)
    { }
    void report(const char* text) override { log->push_back({text, static_cast<ToyNode*>(node), rule}); }

private:
    std::vector<Report>* log;
};

class EvalCreator : public ClientCreator {
public:
    EvalCreator(RuleEnforcer* enforcer, std::vector<Report>* log) : ClientCreator(enforcer), log(log) { }
    OutputClient* createOutputClient(OutputComponent* component) override
    {
        return new RecordingOutput(component, this, log);
    }

private:
    std::vector<Report>* log;
};

// Per kind: class, method, field, statement, expression (see EvalHost.cpp for the table).
std::vector<std::vector<Property*>> evalProperties();

class EvalEnforcer : public toyhost::ToyEnforcer {
public:
    EvalEnforcer();
    ClientCreator* createClientCreator() override { return new EvalCreator(this, &reports); }

    // Writes the rule record with this root to a temporary file and loads it.
    bool loadRoot(const rulefile::Bytes& root);
    bool loadBytes(const rulefile::Bytes& file);
    // Builds a combined enforcer from every kept rule and runs it over the tree below root (pre-order).
    void check(ToyNode* root);
    void checkAgain(ToyNode* root);  // with the combined enforcer built before

    // The report texts so far, in order.
    std::vector<std::string> texts() const;

    std::vector<Report> reports;
    std::unique_ptr<ComboEnforcer> combo;
};

// Loads each root as a rule into a fresh host, checks the tree and returns the report texts; a rule that is
// not kept gives the single text "<not loaded>".
std::vector<std::string> evaluate(const std::vector<rulefile::Bytes>& roots, ToyNode* tree);

// Owns the nodes of a test tree.
class Tree {
public:
    ToyNode* add(ToyNode* parent, int kind, const std::string& name);
    ToyNode* root() const { return nodes.empty() ? nullptr : nodes.front().get(); }

private:
    std::vector<std::unique_ptr<ToyNode>> nodes;
};

// Rule-building shorthand: components in the versions a current editor writes, with the property name
// given both to the component and to its query.
rulefile::QueryFields when(const std::string& property, const rulefile::Bytes& component);
rulefile::Bytes node(std::vector<std::string> words, std::vector<rulefile::QueryFields> conditions = {},
                     rulefile::Optional output = std::nullopt, const std::string& property = "", bool indirect = false,
                     rulefile::Optional setComponent = std::nullopt);
rulefile::Bytes output(const std::string& body);
rulefile::Bytes logic(int op, std::vector<rulefile::QueryFields> conditions, rulefile::Optional output = std::nullopt);
rulefile::Bytes number(const std::string& property, const rulefile::Bytes& expression,
                       rulefile::Optional setComponent = std::nullopt);
rulefile::Bytes numberAssert(const rulefile::Bytes& expression);
rulefile::Bytes text(const std::string& property, const std::string& pattern, bool negate = false,
                     bool ignoreCase = false, rulefile::Optional setComponent = std::nullopt);
rulefile::Bytes boolean(const std::string& property, bool value);
rulefile::Bytes choice(const std::string& property, std::vector<std::string> words);
// A collector whose conditions test its set ("count"); output reports each gathered node, triggerOutput
// the whole set; setComponent is a chained set (normally a set operation).
rulefile::Bytes collector(const std::string& label, int triggerPoint,
                          std::vector<rulefile::QueryFields> conditions = {},
                          rulefile::Optional triggerOutput = std::nullopt, rulefile::Optional output = std::nullopt,
                          rulefile::Optional setComponent = std::nullopt);
rulefile::Bytes setOp(const std::string& label, const std::string& operand, int type,
                      rulefile::Optional triggerOutput = std::nullopt,
                      std::vector<rulefile::QueryFields> conditions = {});
// An expression record over one value tree; the text is only for reading.
rulefile::Bytes expr(const rulefile::Bytes& value, const std::string& text = "e");
rulefile::Bytes emptyExpr();
rulefile::Bytes op(const std::string& name, const rulefile::Bytes& left, const rulefile::Bytes& right);
rulefile::Bytes var(const std::string& name);
rulefile::Bytes num(double value);

}  // namespace toyeval
