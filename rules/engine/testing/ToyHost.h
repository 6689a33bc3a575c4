// A small host of the engine for tests: five node kinds with a handful of words and properties, so that
// rules can be read and bound without the Java vocabulary. Test-only.
#pragma once

#include <string>
#include <vector>

#include "RuleEnforcer.h"
#include "TessRule.h"

namespace toyhost {

enum Kind { ClassKind = 0, MethodKind = 1, FieldKind = 2, StatementKind = 3, ExpressionKind = 4, KindCount = 5 };

// A node of the toy tree; every property reads one member.
struct ToyNode {
    int kind = ClassKind;
    std::string name;
    std::wstring wideName;
    bool isAbstract = false;
    bool isPublic = false;
    double lines = 0;
    bool linesValid = true;
    std::vector<std::string> modifiers;
    ToyNode* parent = nullptr;
    std::vector<ToyNode*> children;
};

// The word table, sorted by word: abstractmethod (method narrowed by isAbstract), class, expression, field,
// member (a category of method and field), method, publicmethod (method narrowed by isPublic), statement,
// type (a group: class), zzz (statement and expression).
const NodeLookup* words();
int wordCount();
// Filters of the rows "publicmethod" and "abstractmethod".
bool isPublicNode(void* node);
bool isAbstractNode(void* node);

// The property vectors per kind. "size" is a number for fields and a text for statements, "name" a text
// everywhere but expressions (one record), "lines" a number of classes and methods (one record) and of
// statements (another record), "value" a number of expressions only.
std::vector<std::vector<Property*>> properties();

class ToyEnforcer : public RuleEnforcer {
public:
    // With tables false the enforcer starts with an empty word table and no properties.
    explicit ToyEnforcer(bool registered = true, bool tables = true);

    int getNTypes() override { return KindCount; }
    int getNodeID(void* node) override { return static_cast<ToyNode*>(node)->kind; }
    TessRule* createRule() override { return new TessRule; }
    ClientCreator* createClientCreator() override;
};

}  // namespace toyhost
