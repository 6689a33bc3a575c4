// Base of every syntax-tree node: the self-descriptions every node answers without a type test
// (code, categories, identifier, type, precedence, class) and the visitor dispatch; source positions.
#pragma once

#include <ostream>
#include <string>

#include "NodeCodes.h"
#include "ParseTreeComponent.h"

class AbstractVisitor;
class Identifier;
class TypeNode;
class UserType;

// A node does not own its children: trees are given up as a whole with the node arena.
class Node : public ParseTreeComponent {
public:
    constexpr Node() = default;
    virtual ~Node() { }
    virtual int getCode() const = 0;
    virtual const Identifier* getId() const { return nullptr; }
    virtual void visit(AbstractVisitor& v) = 0;
    virtual TypeNode* getType() { return nullptr; }
    virtual TypeNode* getType() const { return nullptr; }
    virtual bool isA(TreeMetaCode category) const { return false; }
    virtual void getPrecedence(int& precedence, Associativity& associativity) const
    {
        precedence = 100;
        associativity = LeftToRight;
    }
    virtual UserType* getClass() const { return nullptr; }

    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
};

// File name of positions that have no source file: "UNKNOWN FILE". Initialised before any dynamic
// initialiser runs where the compiler can evaluate the string's constructor at compile time; clang cannot
// with libstdc++ (its short-string union), and there the name is the first dynamic initialiser of
// Node.cpp, ahead of the shared constants built there. No other file reads it during start-up.
#if defined(__clang__)
#define BM_FILE_UNKNOWN_CONSTINIT
#else
#define BM_FILE_UNKNOWN_CONSTINIT constinit
#endif
extern BM_FILE_UNKNOWN_CONSTINIT const std::string FileUnknown;

// A file name kept once for the whole process: every node of a file shares one copy of its (long,
// absolute) name instead of holding its own. Reads like a constant std::string.
class SourceFileName {
public:
    SourceFileName() : text_(&intern(std::string())) { }
    SourceFileName(const std::string& name) : text_(&intern(name)) { }
    SourceFileName(const char* name) : text_(&intern(name)) { }
    SourceFileName& operator=(const std::string& name)
    {
        text_ = &intern(name);
        return *this;
    }
    SourceFileName& operator=(const char* name)
    {
        text_ = &intern(name);
        return *this;
    }
    operator const std::string&() const { return *text_; }
    const std::string& str() const { return *text_; }
    const char* c_str() const { return text_->c_str(); }
    bool empty() const { return text_->empty(); }
    size_t size() const { return text_->size(); }
    friend bool operator==(const SourceFileName& a, const SourceFileName& b) { return a.text_ == b.text_; }
    friend bool operator==(const SourceFileName& a, const std::string& b) { return *a.text_ == b; }
    friend bool operator==(const SourceFileName& a, const char* b) { return *a.text_ == b; }

private:
    // The shared copy of the name; created on first use and kept until the process ends.
    static const std::string& intern(const std::string& name);
    const std::string* text_;
};

std::ostream& operator<<(std::ostream& out, const SourceFileName& name);

// A source position, copied by value: file name as the parser was given it, first line, last line.
struct SourceInfo {
    SourceFileName file;
    int line = 0;
    int lastLine = 0;  // set later by the owner; 0 until then

    SourceInfo() = default;
    SourceInfo(SourceFileName fileName, int firstLine) : file(fileName), line(firstLine) { }
};

// Writes "[line]"; the file name and the last line are not written.
std::ostream& operator<<(std::ostream& out, const SourceInfo& info);
