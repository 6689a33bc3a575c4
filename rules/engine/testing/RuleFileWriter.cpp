// Rule-file builder: each record writes exactly the fields its reader reads for the version given, so a
// record of a rejected version still leaves the next field where the reader expects it.
#include "RuleFileWriter.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace rulefile {

// Keeps only the low eight bits, so the wider writers can pass shifted values without masking
// them. Like the other writers it returns the object, which lets calls be chained in field order.
DataOut& DataOut::writeByte(int b)
{
    bytes.push_back(static_cast<uint8_t>(b));
    return *this;
}

DataOut& DataOut::writeBoolean(bool b) { return writeByte(b ? 1 : 0); }

// High byte first: 0x0102 is written as 01 02.
DataOut& DataOut::writeShort(int v) { return writeByte(v >> 8).writeByte(v); }

DataOut& DataOut::writeInt(int32_t v)
{
    // Shifting the unsigned copy keeps the sign out of it; -1 becomes four bytes of ff.
    uint32_t u = static_cast<uint32_t>(v);
    return writeByte(int(u >> 24)).writeByte(int(u >> 16)).writeByte(int(u >> 8)).writeByte(int(u));
}

DataOut& DataOut::writeDouble(double v)
{
    uint64_t bits;
    // Copies the bit pattern of the double; a cast would convert the number instead.
    std::memcpy(&bits, &v, sizeof bits);
    if (std::isnan(v))
        bits = 0x7ff8000000000000ull;  // Double.doubleToLongBits makes every NaN this one
    return writeInt(static_cast<int32_t>(bits >> 32)).writeInt(static_cast<int32_t>(bits & 0xffffffffu));
}

// Versions 1 to 255 take one byte. Others take a zero byte and three more, so 256 becomes 00 00 01
// 00. Zero itself uses the long form, which leaves a leading zero byte free to mark it.
DataOut& DataOut::writeVersion(int v)
{
    if (v >= 1 && v <= 255)
        return writeByte(v);
    return writeLongVersion(v);
}

// Can also be called directly to give a small version the long form: 3 becomes 00 00 00 03. Only
// the low 24 bits are kept.
DataOut& DataOut::writeLongVersion(int v) { return writeByte(0).writeByte(v >> 16).writeByte(v >> 8).writeByte(v); }

DataOut& DataOut::writeUTF(const std::string& utf8)
{
    // The text is encoded first because the length in front counts encoded bytes, not characters.
    Bytes encoded = modifiedUtf8(utf8);
    writeShort(static_cast<int>(encoded.size()));
    return writeBytes(encoded);
}

// Takes the bytes as they are, without encoding them, so a caller can write sequences that
// modifiedUtf8() would not produce.
DataOut& DataOut::writeUTFBytes(const Bytes& raw)
{
    writeShort(static_cast<int>(raw.size()));
    return writeBytes(raw);
}

DataOut& DataOut::writeBytes(const Bytes& raw)
{
    bytes.insert(bytes.end(), raw.begin(), raw.end());
    return *this;
}

// A presence byte comes first, and the component's bytes follow only when it is 1. An absent
// component is thus a single zero byte.
DataOut& DataOut::writeOptional(const Optional& component)
{
    writeBoolean(component.has_value());
    return component ? writeBytes(*component) : *this;
}

namespace {

// Encodes one 16-bit unit in one to three bytes; 0xe9 becomes c3 a9. Zero fails the first test and
// takes the two-byte form c0 80, so no encoded text contains a zero byte.
void putUnit(Bytes& out, uint32_t c)
{
    if (c >= 1 && c <= 0x7f) {
        out.push_back(static_cast<uint8_t>(c));
    } else if (c <= 0x7ff) {
        out.push_back(static_cast<uint8_t>(0xc0 | (c >> 6)));
        out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3f)));
    } else {
        out.push_back(static_cast<uint8_t>(0xe0 | (c >> 12)));
        out.push_back(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3f)));
        out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3f)));
    }
}

// One code point of UTF-8 text starting at i; advances i.
uint32_t nextCodePoint(const std::string& s, size_t& i)
{
    // Positions past the end read as 0, so a sequence cut off by the end of the text does not read
    // outside the string.
    auto byte = [&](size_t k) { return static_cast<uint8_t>(k < s.size() ? s[k] : 0); };
    uint8_t lead = byte(i);
    // The lead byte alone decides how many bytes follow; the input is expected to be well-formed
    // UTF-8.
    int extra = lead < 0x80 ? 0 : lead < 0xe0 ? 1 : lead < 0xf0 ? 2 : 3;
    uint32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1f : extra == 2 ? lead & 0x0f : lead & 0x07;
    // Each following byte adds six bits: e2 82 ac starts with 2, grows to 0x82 and ends as 0x20ac.
    for (int k = 1; k <= extra; k++)
        c = (c << 6) | (byte(i + k) & 0x3f);
    i += 1 + extra;
    return c;
}

}  // namespace

// Produces Java's modified UTF-8. A code point above 0xffff is split into a surrogate pair and
// each half is encoded separately, giving six bytes instead of four. For 0x1f600 the remainder
// 0xf600 gives the halves 0xd83d and 0xde00.
Bytes modifiedUtf8(const std::string& utf8)
{
    Bytes out;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t c = nextCodePoint(utf8, i);
        if (c >= 0x10000) {
            c -= 0x10000;
            putUnit(out, 0xd800 + (c >> 10));
            putUnit(out, 0xdc00 + (c & 0x3ff));
        } else {
            putUnit(out, c);
        }
    }
    return out;
}

Bytes componentName(const std::string& simpleName) { return DataOut().writeUTF("tessel.rule." + simpleName).data(); }

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Only version 3 has a field after the version; every other version is the version alone.
Bytes rulePart(const RulePart& p)
{
    DataOut out;
    out.writeVersion(p.version);
    if (p.version == 3)
        out.writeOptional(p.setComponent);
    return out.data();
}

// Version 1 holds the rule part and the name, and version 2 puts the optional set component
// between them. Above 2 nothing follows the version, and at 0 or below the record ends after the
// rule part.
Bytes propertyPart(const PropertyPart& p)
{
    DataOut out;
    out.writeVersion(p.version);
    if (p.version > 2)
        return out.data();
    out.writeBytes(rulePart(p.rule));
    if (p.version == 2)
        out.writeOptional(p.setComponent);
    else if (p.version <= 0)
        return out.data();
    return out.writeUTF(p.name).data();
}

// Version 1 adds an optional output to the property part, a version of 0 or below has the property
// part alone, and from 2 on nothing follows the version.
Bytes parentPropertyPart(const ParentPropertyPart& p)
{
    DataOut out;
    out.writeVersion(p.version);
    if (p.version >= 2)
        return out.data();
    out.writeBytes(propertyPart(p.property));
    if (p.version == 1)
        out.writeOptional(p.output);
    return out.data();
}

// The version picks both the nested part and the tail. Version 1 has a rule part and an output,
// version 2 a parent property part and a logic component, and both end with the optional code.
// Other versions stop after the nested part, so logic set on a version 1 part is not written.
Bytes parentPart(const ParentPart& p)
{
    DataOut out;
    out.writeVersion(p.version);
    out.writeBytes(p.version >= 2 ? parentPropertyPart(p.parentProperty) : rulePart(p.rule));
    if (p.version == 1)
        out.writeOptional(p.output);
    else if (p.version == 2)
        out.writeOptional(p.logic);
    else
        return out.data();
    return out.writeOptional(p.code).data();
}

// A count, then for each query the component followed by its property name. parseRuleText() fills
// the entries in the order of the text, and that order is kept.
Bytes conditions(const std::vector<QueryFields>& queries)
{
    DataOut out;
    out.writeInt(static_cast<int32_t>(queries.size()));
    for (const QueryFields& q : queries)
        out.writeBytes(q.component).writeUTF(q.property);
    return out.data();
}

namespace {

// Also used for the words of a choice component, which have the same layout of a count and the
// texts.
Bytes nodeWords(const std::vector<std::string>& words)
{
    DataOut out;
    out.writeInt(static_cast<int32_t>(words.size()));
    for (const std::string& w : words)
        out.writeUTF(w);
    return out.data();
}

}  // namespace

// Versions 5 to 7 write the conditions at the end of the node itself. Version 8 leaves
// s.conditions out, so its conditions have to come in the logic component of the parent part, and
// it writes the node's own fields before that part instead of after it. Version 4 is a parent part
// only, and other versions end after the version.
Bytes nodeComponent(const NodeFields& s)
{
    DataOut out;
    out.writeBytes(componentName("NodeComponent")).writeVersion(s.version);
    switch (s.version) {
    case 5:
    case 6:
        out.writeBytes(parentPart(s.parent));
        // The only difference between versions 5 and 6 is this flag.
        if (s.version == 6)
            out.writeBoolean(s.indirect);
        out.writeOptional(s.setComponent).writeUTF(s.property).writeBytes(nodeWords(s.words));
        out.writeBytes(conditions(s.conditions));
        break;
    case 7:
        out.writeBytes(parentPart(s.parent)).writeBoolean(s.indirect).writeUTF(s.property);
        out.writeBytes(nodeWords(s.words)).writeBytes(conditions(s.conditions));
        break;
    case 8:
        out.writeBoolean(s.indirect).writeUTF(s.property).writeBytes(nodeWords(s.words));
        out.writeBytes(parentPart(s.parent));
        break;
    case 4: out.writeBytes(parentPart(s.parent)); break;
    default: break;
    }
    return out.data();
}

Bytes booleanComponent(int version, const PropertyPart& part, bool value)
{
    DataOut out;
    out.writeBytes(componentName("BooleanComponent")).writeVersion(version).writeBytes(propertyPart(part));
    if (version == 1)
        out.writeBoolean(value);
    return out.data();
}

Bytes choiceComponent(int version, const PropertyPart& part, const std::vector<std::string>& words)
{
    DataOut out;
    out.writeBytes(componentName("ChoiceComponent")).writeVersion(version).writeBytes(propertyPart(part));
    if (version == 1)
        out.writeBytes(nodeWords(words));
    return out.data();
}

namespace {

// The two number components differ only in their class name. With present false a version 2 record
// says that it has no expression, and the bytes passed in are not used.
Bytes numberRecord(const char* name, int version, const PropertyPart& part, const Bytes& expression, bool present)
{
    DataOut out;
    out.writeBytes(componentName(name)).writeVersion(version).writeBytes(propertyPart(part));
    if (version != 2)
        return out.data();
    out.writeBoolean(present);
    if (present)
        out.writeBytes(expression);
    return out.data();
}

}  // namespace

Bytes numberComponent(int version, const PropertyPart& part, const Bytes& expression, bool present)
{
    return numberRecord("NumberComponent", version, part, expression, present);
}

Bytes numberAssertComponent(int version, const PropertyPart& part, const Bytes& expression, bool present)
{
    return numberRecord("NumberAssertComponent", version, part, expression, present);
}

// Later versions add their flag in front of the older fields: version 1 has pattern and negate,
// version 2 puts asNumber before them, and version 3 puts ignoreCase before that.
Bytes stringComponent(const StringFields& s)
{
    DataOut out;
    out.writeBytes(componentName("StringComponent")).writeVersion(s.version).writeBytes(propertyPart(s.part));
    if (s.version < 1 || s.version > 3)
        return out.data();
    if (s.version == 3)
        out.writeBoolean(s.ignoreCase);
    if (s.version >= 2)
        out.writeBoolean(s.asNumber);
    return out.writeUTF(s.pattern).writeBoolean(s.negate).data();
}

// The operator comes after the conditions, and only in version 1; other versions end with the
// parent property part.
Bytes logicComponent(int version, const ParentPropertyPart& part, const std::vector<QueryFields>& queries, int32_t op)
{
    DataOut out;
    out.writeBytes(componentName("LogicComponent")).writeVersion(version).writeBytes(parentPropertyPart(part));
    if (version == 1)
        out.writeBytes(conditions(queries)).writeInt(op);
    return out.data();
}

// The body is written from version 3 on, with the dropped text in front of it from version 4 on.
// Version 5 starts with the flag, and a true flag ends the record there. Up to version 2 there is
// only the rule part, and above 5 not even that.
Bytes outputComponent(int version, const RulePart& part, const std::string& body, const std::string& dropped, bool flag)
{
    DataOut out;
    out.writeBytes(componentName("OutputComponent")).writeVersion(version);
    if (version > 5)
        return out.data();
    out.writeBytes(rulePart(part));
    if (version <= 2)
        return out.data();
    if (version == 5) {
        out.writeBoolean(flag);
        if (flag)
            return out.data();
    }
    if (version >= 4)
        out.writeUTF(dropped);
    return out.writeUTF(body).data();
}

// Versions 1 and 2 both end with trigger output and label, but only version 1 has conditions
// before them. Other versions stop after the parent part.
Bytes setPart(const SetPart& p)
{
    DataOut out;
    out.writeVersion(p.version).writeBytes(parentPart(p.parent));
    if (p.version == 1)
        out.writeBytes(conditions(p.conditions));
    else if (p.version != 2)
        return out.data();
    return out.writeOptional(p.triggerOutput).writeUTF(p.label).data();
}

namespace {

// Class name and version, the ParentComponent part below setPartFrom and the SetComponent part from it on,
// then the conditions below conditionsBelow.
DataOut setRecordHead(const char* name, int version, int setPartFrom, int conditionsBelow, const ParentPart& parent,
                      const SetPart& set, const std::vector<QueryFields>& queries)
{
    DataOut out;
    out.writeBytes(componentName(name)).writeVersion(version);
    // For a collector, called with the limits 6 and 7, version 5 gets the parent part and
    // conditions, version 6 the set part and conditions, and version 7 the set part alone.
    out.writeBytes(version < setPartFrom ? parentPart(parent) : setPart(set));
    if (version < conditionsBelow)
        out.writeBytes(conditions(queries));
    return out;
}

}  // namespace

Bytes setOpComponent(const SetOpFields& s)
{
    DataOut out = setRecordHead("SetOpComponent", s.version, 3, 4, s.parent, s.set, s.conditions);
    switch (s.version) {
    // Version 2 is version 1 with the trigger output in front, hence the fall through. From
    // version 3 on, label and trigger output come from the set part and are not repeated here.
    case 2: out.writeOptional(s.triggerOutput); [[fallthrough]];
    case 1: out.writeUTF(s.label).writeUTF(s.operandLabel).writeInt(s.opType).writeOptional(s.setComponent); break;
    case 3:
    case 4: out.writeUTF(s.operandLabel).writeInt(s.opType); break;
    default: break;
    }
    return out.data();
}

Bytes collectorComponent(const CollectorFields& s)
{
    DataOut out = setRecordHead("CollectorComponent", s.version, 6, 7, s.parent, s.set, s.conditions);
    // Each case from 5 down to 3 writes the field its version added and falls through to the older
    // ones, so version 5 has trigger output, set component, label and trigger point. Versions 6
    // and 7 need only the trigger point, as the set part already holds the label and trigger
    // output.
    switch (s.version) {
    case 5: out.writeOptional(s.triggerOutput); [[fallthrough]];
    case 4: out.writeOptional(s.setComponent); [[fallthrough]];
    case 3: out.writeUTF(s.label); [[fallthrough]];
    case 2:
    case 6:
    case 7: out.writeInt(s.triggerPoint); break;
    default: break;
    }
    return out.data();
}

// Version 1 holds the infix text and the optional value tree side by side. Nothing here checks
// that they agree; the caller has to pass a matching pair.
Bytes expression(int version, const std::string& text, const Optional& value)
{
    DataOut out;
    out.writeVersion(version);
    if (version == 1)
        out.writeUTF(text).writeOptional(value);
    return out.data();
}

// Unlike a variable, a constant has no version between its class name and its value.
Bytes constant(double v) { return DataOut().writeUTF("tessel.expr.op.Constant").writeDouble(v).data(); }

Bytes variable(const std::string& name, int version)
{
    DataOut out;
    out.writeUTF("tessel.expr.op.Variable").writeVersion(version);
    if (version == 1)
        out.writeUTF(name);
    return out.data();
}

// The operands follow the operator name directly, left first, with no count or end mark; a reader
// has to know that the operator takes two.
Bytes binary(const std::string& op, const Bytes& left, const Bytes& right)
{
    return DataOut().writeUTF("tessel.expr.op." + op).writeBytes(left).writeBytes(right).data();
}

// Version 2 puts the counted pairs before the header texts, and version 3 puts the rule type
// before the pairs. The rest is the same in versions 1 to 3; any other version is written alone.
Bytes ruleRecord(const RuleFields& s)
{
    DataOut out;
    out.writeVersion(s.version);
    if (s.version < 1 || s.version > 3)
        return out.data();
    if (s.version == 3)
        out.writeUTF(s.ruleType);
    if (s.version >= 2) {
        out.writeInt(static_cast<int32_t>(s.pairs.size()));
        for (const auto& [name, value] : s.pairs)
            out.writeUTF(name).writeUTF(value);
    }
    out.writeUTF(s.header1).writeUTF(s.header2).writeInt(s.ignored1).writeInt(s.ignored2);
    return out.writeOptional(s.root).data();
}

// A length beyond the end gives the whole record instead of reading past it.
Bytes truncated(const Bytes& b, size_t length) { return Bytes(b.begin(), b.begin() + std::min(length, b.size())); }

// Works on a copy and leaves b as it was. An index past the end returns the copy unchanged.
Bytes flipped(const Bytes& b, size_t index, uint8_t mask)
{
    Bytes out = b;
    if (index < out.size())
        out[index] ^= mask;
    return out;
}

// Announces count elements and writes none, for checking what a reader does when a list ends
// early.
Bytes countWithoutElements(int32_t count) { return DataOut().writeInt(count).data(); }

Bytes deepNodeRule(int depth)
{
    // Every level: a version-8 node of the word "class" whose version-1 parent part holds the next level
    // as its output; the innermost has none. The code flags close the levels from the inside out.
    DataOut level;
    level.writeBytes(componentName("NodeComponent")).writeVersion(8).writeBoolean(false).writeUTF("");
    // The trailing 1 and 2 are the versions of the parent part and of its rule part, which has no
    // further fields. What comes next is the parent part's output flag, written by the loop below.
    level.writeBytes(nodeWords({"class"})).writeVersion(1).writeVersion(2);
    DataOut out;
    out.writeVersion(1).writeUTF("").writeUTF("").writeInt(0).writeInt(0).writeBoolean(true);
    // The flag after each level says whether another level follows as its output; with depth 3 the
    // flags are 1, 1, 0.
    for (int i = 0; i < depth; i++)
        out.writeBytes(level.data()).writeBoolean(i + 1 < depth);
    for (int i = 0; i < depth; i++)
        out.writeBoolean(false);
    return out.data();
}

// Writes the layout of expression() version 1 in a flat loop, so great depths need no recursion
// here. In prefix order depth sums take depth + 1 constants: depth 2 is Sum Sum 1 1 1, read as (1
// + 1) + 1, nested on the left.
Bytes deepExpression(int depth)
{
    const Bytes sum = DataOut().writeUTF("tessel.expr.op.Sum").data();
    const Bytes one = constant(1);
    DataOut out;
    out.writeVersion(1).writeUTF("deep").writeBoolean(true);
    for (int i = 0; i < depth; i++)
        out.writeBytes(sum);
    for (int i = 0; i <= depth; i++)
        out.writeBytes(one);
    return out.data();
}

bool writeFile(const std::string& path, const Bytes& b)
{
    // Replaces an existing file. If it cannot be opened the stream is already in a failed state,
    // the write does nothing, and the result is false.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return static_cast<bool>(f);
}

}  // namespace rulefile
