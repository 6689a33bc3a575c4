// Literal nodes: null, true and false (shared instances), and the literals that keep their source text
// (int, long, float, double, character, string). All are in the constant category only.
#pragma once

#include <string>

#include "Node.h"

class ConstantNode : public Node {
public:
    constexpr ConstantNode() = default;
    bool isA(TreeMetaCode category) const override { return category == ConstantMeta; }
};

class NullConstant : public ConstantNode {
public:
    constexpr NullConstant() = default;
    int getCode() const override { return NodeCode::NullConstant; }
    void visit(AbstractVisitor& v) override;
    // The semantic model's null type.
    TypeNode* getType() override;
    TypeNode* getType() const override;

    static NullConstant _theNull;
    static NullConstant* const theNull;
};

class BooleanConstant : public ConstantNode {
public:
    constexpr explicit BooleanConstant(bool value) : value_(value) { }
    int getCode() const override { return NodeCode::BooleanConstant; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;
    bool isTrue() const { return value_; }

    static BooleanConstant _theTrue;
    static BooleanConstant _theFalse;
    static BooleanConstant* const theTrue;
    static BooleanConstant* const theFalse;

private:
    bool value_;
};

// A literal with its source text (digits, suffix and all). The node owns the text, which lives in
// the node arena's text pool.
class ConstantWithString : public ConstantNode {
public:
    explicit ConstantWithString(const wchar_t* text);
    ~ConstantWithString() override;
    // Replaces the text by a copy of text (which must not be null).
    void setString(const wchar_t* text);
    // Whether the literal has a text; a copy of it (empty without one).
    bool hasString() const { return text_ != nullptr; }
    std::wstring getString() const;

private:
    // A kind byte, then the text: NarrowText for codes that fit a signed char, one byte each (nearly every
    // literal: a quarter of the wide form's size); WideText for any other, the wide codes from byte 4 on.
    enum : char { NarrowText, WideText };
    char* text_ = nullptr;
};

class IntConstant : public ConstantWithString {
public:
    IntConstant(int value, const wchar_t* text, SourceFileName file, int line);
    int getCode() const override { return NodeCode::IntConstant; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;

    int getValue() const { return value_; }
    SourceInfo getSourceInfo() const { return position_; }
    int getLine() const { return position_.line; }

    // Whether the value fits a narrow type: char 0..65535, byte -128..127, short -32768..32767.
    bool canBeChar() const { return value_ >= 0 && value_ <= 65535; }
    bool canBeByte() const { return value_ >= -128 && value_ <= 127; }
    bool canBeShort() const { return value_ >= -32768 && value_ <= 32767; }
    // The matching test for CharType, ByteType and ShortType; false for any other type.
    bool canBeType(const TypeNode* type) const;

private:
    int value_;
    SourceInfo position_;
};

class LongConstant : public ConstantWithString {
public:
    explicit LongConstant(const wchar_t* text) : ConstantWithString(text) { }
    int getCode() const override { return NodeCode::LongConstant; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;
    // The text read as a decimal integer the way strtol reads it (suffix ignored, saturating).
    long getValue() const;
};

class FloatConstant : public ConstantWithString {
public:
    explicit FloatConstant(const wchar_t* text) : ConstantWithString(text) { }
    int getCode() const override { return NodeCode::FloatConstant; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;
    float getValue() const;
};

class DoubleConstant : public ConstantWithString {
public:
    explicit DoubleConstant(const wchar_t* text) : ConstantWithString(text) { }
    int getCode() const override { return NodeCode::DoubleConstant; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;
    double getValue() const;
};

// A script-language number; never built from Java source.
class NumberConstant : public DoubleConstant {
public:
    explicit NumberConstant(const wchar_t* text) : DoubleConstant(text) { }
    int getCode() const override { return NodeCode::NumberConstant; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;
};

class CharacterConstant : public ConstantWithString {
public:
    CharacterConstant(wchar_t value, const wchar_t* text) : ConstantWithString(text), value_(value) { }
    int getCode() const override { return NodeCode::CharacterConstant; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;
    wchar_t getValue() const { return value_; }

private:
    wchar_t value_;
};

// A string literal; its type is the class type java.lang.String as the parse engine finds it.
class StringConstant : public ConstantWithString {
public:
    StringConstant(const wchar_t* text, const UserType* type) : ConstantWithString(text), type_(type) { }
    explicit StringConstant(const wchar_t* text) : ConstantWithString(text) { }
    int getCode() const override { return NodeCode::StringConstant; }
    void visit(AbstractVisitor& v) override;
    TypeNode* getType() override;
    TypeNode* getType() const override;
    void setType(const UserType* type) { type_ = type; }

private:
    const UserType* type_ = nullptr;
};
