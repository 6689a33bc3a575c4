// Shared parts of the syntax tree: the unknown-file name, source positions, list cells and the
// process-wide single instances of the primitive types and of true, false and null.
#include "Node.h"

#include <unordered_set>
#include <utility>

#include "ConstantNode.h"
#include "Firewall.h"
#include "NodeList.h"
#include "TypeNode.h"

BM_FILE_UNKNOWN_CONSTINIT const std::string FileUnknown = "UNKNOWN FILE";

const std::string& SourceFileName::intern(const std::string& name)
{
    // Never destroyed: nodes may outlive static destruction order. Names are few (one per parsed file).
    static auto* names = new std::unordered_set<std::string>();
    // Most positions repeat the name of the file being parsed, or the unknown file of a placeholder made
    // meanwhile: the two names used last are checked before the set.
    static const std::string* last = nullptr;
    static const std::string* before = nullptr;
    if (last != nullptr && *last == name)
        return *last;
    if (before != nullptr && *before == name) {
        std::swap(last, before);
        return *last;
    }
    before = last;
    last = &*names->insert(name).first;
    return *last;
}

std::ostream& operator<<(std::ostream& out, const SourceFileName& name) { return out << name.str(); }

std::ostream& operator<<(std::ostream& out, const SourceInfo& info) { return out << "[" << info.line << "]"; }

// Constant-initialised, so the pointers and the objects are valid before any dynamic initialisation runs.
constinit UnknownType UnknownType::_theUnknown;
constinit VoidType VoidType::_theVoid;
constinit BooleanType BooleanType::_theBoolean;
constinit StringType StringType::_theString;
constinit CharType CharType::_theChar;
constinit ByteType ByteType::_theByte;
constinit ShortType ShortType::_theShort;
constinit IntType IntType::_theInt;
constinit LongType LongType::_theLong;
constinit FloatType FloatType::_theFloat;
constinit DoubleType DoubleType::_theDouble;
constinit NumberType NumberType::_theNumber;
constinit BooleanConstant BooleanConstant::_theTrue(true);
constinit BooleanConstant BooleanConstant::_theFalse(false);
constinit NullConstant NullConstant::_theNull;

UnknownType* const UnknownType::theUnknown = &UnknownType::_theUnknown;
VoidType* const VoidType::theVoid = &VoidType::_theVoid;
BooleanType* const BooleanType::theBoolean = &BooleanType::_theBoolean;
StringType* const StringType::theString = &StringType::_theString;
CharType* const CharType::theChar = &CharType::_theChar;
ByteType* const ByteType::theByte = &ByteType::_theByte;
ShortType* const ShortType::theShort = &ShortType::_theShort;
IntType* const IntType::theInt = &IntType::_theInt;
LongType* const LongType::theLong = &LongType::_theLong;
FloatType* const FloatType::theFloat = &FloatType::_theFloat;
DoubleType* const DoubleType::theDouble = &DoubleType::_theDouble;
NumberType* const NumberType::theNumber = &NumberType::_theNumber;
BooleanConstant* const BooleanConstant::theTrue = &BooleanConstant::_theTrue;
BooleanConstant* const BooleanConstant::theFalse = &BooleanConstant::_theFalse;
NullConstant* const NullConstant::theNull = &NullConstant::_theNull;

// ---- List cells ----

NodeList::NodeList(Node* value, NodeList* next) : value_(value), next_(next)
{
    (Firewall::assert)(static_cast<const void*>(value), "NodeList", 101, "NodeList");
}

void NodeList::append(NodeList* tail)
{
    if (tail == nullptr)
        return;
    NodeList* cell = this;
    while (cell->next_ != nullptr)
        cell = cell->next_;
    cell->next_ = tail;
}

int NodeList::getLength(const NodeList* list)
{
    int length = 0;
    for (; list != nullptr; list = list->next_)
        ++length;
    return length;
}

Node* NodeList::getNth(int n)
{
    NodeList* cell = this;
    for (int i = 0; i < n; ++i) {
        cell = cell->next_;
        if (cell == nullptr)
            return nullptr;
    }
    return cell->value_;
}

const Node* NodeList::getNth(int n) const { return const_cast<NodeList*>(this)->getNth(n); }

namespace {
template <typename Cell> void appendChain(Cell* cell, Cell* tail)
{
    if (tail == nullptr)
        return;
    while (cell->getNext() != nullptr)
        cell = cell->getNext();
    cell->setNext(tail);
}
}  // namespace

void InitializerList::append(InitializerList* tail) { appendChain(this, tail); }
void StmtList::append(StmtList* tail) { appendChain(this, tail); }
void UserTypeList::append(UserTypeList* tail) { appendChain(this, tail); }
