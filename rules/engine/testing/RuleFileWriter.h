// Writes rule files for tests, byte for byte as Java's data streams write them: the primitives, every base
// part and component record in an explicitly chosen version, queries, expressions, the rule record, and
// helpers that damage a file on purpose. Test-only: the engine itself only reads rule files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rulefile {

using Bytes = std::vector<uint8_t>;
using Optional = std::optional<Bytes>;

// The primitives of java.io.DataOutputStream, big-endian.
class DataOut {
public:
    DataOut& writeByte(int b);
    DataOut& writeBoolean(bool b);
    DataOut& writeShort(int v);
    DataOut& writeInt(int32_t v);
    DataOut& writeDouble(double v);    // the IEEE bits, high 32-bit half first
    DataOut& writeVersion(int v);      // one byte for 1..255, else the long form
    DataOut& writeLongVersion(int v);  // 00 and three bytes, whatever the value
    // A text given in UTF-8, written as Java's modified UTF-8: U+0000 as C0 80, supplementary characters as
    // two 3-byte surrogates, after its 2-byte length.
    DataOut& writeUTF(const std::string& utf8);
    DataOut& writeUTFBytes(const Bytes& raw);  // a length and raw bytes, for malformed texts
    DataOut& writeBytes(const Bytes& raw);
    DataOut& writeOptional(const Optional& component);  // a boolean, then the record when there is one
    const Bytes& data() const { return bytes; }

private:
    Bytes bytes;
};

// Java's modified UTF-8 of a UTF-8 text (without the length).
Bytes modifiedUtf8(const std::string& utf8);
// The record's class name "tessel.rule.<simpleName>" as a text.
Bytes componentName(const std::string& simpleName);

// Base parts, each with its own version; fields a version does not have are not written.
struct RulePart {
    int version = 2;
    Optional setComponent;  // version 3
};
struct PropertyPart {
    int version = 1;
    RulePart rule;
    Optional setComponent;  // version 2
    std::string name;
};
struct ParentPropertyPart {
    int version = 1;
    PropertyPart property;
    Optional output;
};
struct ParentPart {
    int version = 2;
    ParentPropertyPart parentProperty;  // version 2
    RulePart rule;                      // version 1
    Optional logic;                     // version 2
    Optional output;                    // version 1
    Optional code;
};
Bytes rulePart(const RulePart& p);
Bytes propertyPart(const PropertyPart& p);
Bytes parentPropertyPart(const ParentPropertyPart& p);
Bytes parentPart(const ParentPart& p);

struct QueryFields {
    Bytes component;
    std::string property;
};
// A count and the queries.
Bytes conditions(const std::vector<QueryFields>& queries);

struct NodeFields {
    int version = 8;
    ParentPart parent;
    bool indirect = false;  // versions 6 to 8
    Optional setComponent;  // versions 5 and 6
    std::string property;
    std::vector<std::string> words;
    std::vector<QueryFields> conditions;  // versions 5 to 7
};
Bytes nodeComponent(const NodeFields& s);

Bytes booleanComponent(int version, const PropertyPart& part, bool value);
Bytes choiceComponent(int version, const PropertyPart& part, const std::vector<std::string>& words);
// present is the boolean that must be true before the expression.
Bytes numberComponent(int version, const PropertyPart& part, const Bytes& expression, bool present = true);
Bytes numberAssertComponent(int version, const PropertyPart& part, const Bytes& expression, bool present = true);
struct StringFields {
    int version = 3;
    PropertyPart part;
    bool ignoreCase = false;  // version 3
    bool asNumber = false;    // versions 2 and 3
    std::string pattern;
    bool negate = false;
};
Bytes stringComponent(const StringFields& s);
Bytes logicComponent(int version, const ParentPropertyPart& part, const std::vector<QueryFields>& queries, int32_t op);
// Version 4 and 5 write dropped before the body; version 5 writes flag first (it must be false).
Bytes outputComponent(int version, const RulePart& part, const std::string& body, const std::string& dropped = "",
                      bool flag = false);

struct SetPart {
    int version = 2;
    ParentPart parent;
    std::vector<QueryFields> conditions;  // version 1
    Optional triggerOutput;
    std::string label;
};
Bytes setPart(const SetPart& p);
struct SetOpFields {
    int version = 4;
    ParentPart parent;                    // versions 1 and 2
    SetPart set;                          // versions 3 and 4
    std::vector<QueryFields> conditions;  // versions 1 to 3
    Optional triggerOutput;               // version 2
    std::string label;                    // versions 1 and 2
    std::string operandLabel;
    int32_t opType = 0;
    Optional setComponent;  // versions 1 and 2
};
Bytes setOpComponent(const SetOpFields& s);
struct CollectorFields {
    int version = 7;
    ParentPart parent;                    // versions 1 to 5
    SetPart set;                          // versions 6 and 7
    std::vector<QueryFields> conditions;  // versions 1 to 6
    Optional triggerOutput;               // version 5
    Optional setComponent;                // versions 4 and 5
    std::string label;                    // versions 3 to 5
    int32_t triggerPoint = 1;             // versions 2 to 7
};
Bytes collectorComponent(const CollectorFields& s);

// Expressions: the record with its text and optional value tree, and the value records.
Bytes expression(int version, const std::string& text, const Optional& value);
Bytes constant(double v);
Bytes variable(const std::string& name, int version = 1);
// op is the operator's class name after "tessel.expr.op.", e.g. "Sum".
Bytes binary(const std::string& op, const Bytes& left, const Bytes& right);

struct RuleFields {
    int version = 1;
    std::string ruleType;                                    // version 3
    std::vector<std::pair<std::string, std::string>> pairs;  // versions 2 and 3
    std::string header1;
    std::string header2;
    int32_t ignored1 = 0;
    int32_t ignored2 = 0;
    Optional root;
};
Bytes ruleRecord(const RuleFields& s);

// Damage and stress.
Bytes truncated(const Bytes& b, size_t length);
Bytes flipped(const Bytes& b, size_t index, uint8_t mask);
// An int count that promises count elements, none of which follows.
Bytes countWithoutElements(int32_t count);
// A rule whose root holds depth node components, each the output of the one before.
Bytes deepNodeRule(int depth);
// An expression record whose value is a chain of depth Sum operators down the left side.
Bytes deepExpression(int depth);

bool writeFile(const std::string& path, const Bytes& b);
Bytes concat(std::initializer_list<Bytes> parts);

}  // namespace rulefile
