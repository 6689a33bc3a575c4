// Literal nodes: types of the literals, the texts they keep in the node arena's text pool, and the
// values long, float and double literals compute from their text.
#include "ConstantNode.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <memory>

#include "TypeNode.h"
#include "UserType.h"
#include "WideText.h"

// Gives each literal class its type, a shared type node for all but strings, and stores the
// literal's text. ConstantWithString copies the text into one pool block, a kind byte followed by
// narrow or wide codes, and getString() reads that byte to rebuild the wide string. Long, float
// and double literals store no value: getValue() goes through getString() and narrowText() to the
// C readers each time, so it follows a later setString().
TypeNode* NullConstant::getType() { return NullType::theNullType; }
TypeNode* NullConstant::getType() const { return NullType::theNullType; }

TypeNode* BooleanConstant::getType() { return BooleanType::theBoolean; }
TypeNode* BooleanConstant::getType() const { return BooleanType::theBoolean; }

ConstantWithString::ConstantWithString(const wchar_t* text)
{
    if (text != nullptr)
        setString(text);
}

ConstantWithString::~ConstantWithString() { ParseTreeComponent::freeText(text_); }

void ConstantWithString::setString(const wchar_t* text)
{
    // The old block is freed before the copy is made, so text must not point into this node's own
    // storage.
    ParseTreeComponent::freeText(text_);
    text_ = nullptr;
    if (text == nullptr)
        return;
    // The count includes the terminator, which both forms store as their end mark. For 42L it is
    // 4, and the narrow block takes 5 bytes: the kind, three characters and the zero.
    std::size_t count = std::wcslen(text) + 1;
    bool narrow = std::all_of(text, text + count, [](wchar_t c) { return c >= -128 && c <= 127; });
    if (narrow) {
        text_ = static_cast<char*>(ParseTreeComponent::allocateText(1 + count));
        text_[0] = NarrowText;
        std::transform(text, text + count, text_ + 1, [](wchar_t c) { return static_cast<char>(c); });
        return;
    }
    // The wide codes start one wchar_t alignment in, so that the cast pointer is aligned. With a
    // 4-byte wchar_t, a single character of code 233 takes 4 + 2 * 4 = 12 bytes.
    constexpr std::size_t wideAt = alignof(wchar_t);
    static_assert(wideAt >= 1 && NodeArenaState::Align % wideAt == 0);
    text_ = static_cast<char*>(ParseTreeComponent::allocateText(wideAt + count * sizeof(wchar_t)));
    text_[0] = WideText;
    std::wmemcpy(reinterpret_cast<wchar_t*>(text_ + wideAt), text, count);
}

std::wstring ConstantWithString::getString() const
{
    if (text_ == nullptr)
        return std::wstring();
    if (text_[0] == WideText)
        return std::wstring(reinterpret_cast<const wchar_t*>(text_ + alignof(wchar_t)));
    std::wstring wide;
    // Going through signed char restores negative codes even where plain char is unsigned: the
    // byte stored for -1 comes back as -1, not 255.
    for (const char* c = text_ + 1; *c != 0; ++c)
        wide += static_cast<wchar_t>(static_cast<signed char>(*c));
    return wide;
}

IntConstant::IntConstant(int value, const wchar_t* text, SourceFileName file, int line)
    : ConstantWithString(text), value_(value), position_(std::move(file), line)
{ }

TypeNode* IntConstant::getType() { return IntType::theInt; }
TypeNode* IntConstant::getType() const { return IntType::theInt; }

bool IntConstant::canBeType(const TypeNode* type) const
{
    if (type == nullptr)
        return false;
    // The value decides, not the literal's own type, which stays int: 200 passes for char and
    // short but not for byte.
    switch (type->getCode()) {
    case NodeCode::CharType: return canBeChar();
    case NodeCode::ByteType: return canBeByte();
    case NodeCode::ShortType: return canBeShort();
    default: return false;
    }
}

namespace {
// The literal's text in narrow form (non-printable characters escaped), for the C library readers.
std::string narrowText(const std::wstring& text) { return wcsToJavaMBString(text.c_str()); }
}  // namespace

long LongConstant::getValue() const { return std::strtol(narrowText(getString()).c_str(), nullptr, 10); }
float FloatConstant::getValue() const
{
    // strtod stops at the first character it cannot use, so 1.5f reads as 1.5; a literal without
    // text gives 0.
    return static_cast<float>(std::strtod(narrowText(getString()).c_str(), nullptr));
}
double DoubleConstant::getValue() const { return std::strtod(narrowText(getString()).c_str(), nullptr); }

TypeNode* LongConstant::getType() { return LongType::theLong; }
TypeNode* LongConstant::getType() const { return LongType::theLong; }
TypeNode* FloatConstant::getType() { return FloatType::theFloat; }
TypeNode* FloatConstant::getType() const { return FloatType::theFloat; }
TypeNode* DoubleConstant::getType() { return DoubleType::theDouble; }
TypeNode* DoubleConstant::getType() const { return DoubleType::theDouble; }
TypeNode* NumberConstant::getType() { return NumberType::theNumber; }
TypeNode* NumberConstant::getType() const { return NumberType::theNumber; }
TypeNode* CharacterConstant::getType() { return CharType::theChar; }
TypeNode* CharacterConstant::getType() const { return CharType::theChar; }

// Null until a type is passed to the constructor or to setType().
TypeNode* StringConstant::getType() { return const_cast<UserType*>(type_); }
TypeNode* StringConstant::getType() const { return const_cast<UserType*>(type_); }
