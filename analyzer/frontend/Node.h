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
    virtual ~Node() {}
    virtual int getCode() const = 0;
    virtual const Identifier* getId() const { return nullptr; }
    virtual void visit(AbstractVisitor& v) = 0;
    virtual TypeNode* getType() { return nullptr; }
    virtual TypeNode* getType() const { return nullptr; }
    virtual bool isA(TreeMetaCode category) const { return false; }
    virtual void getPrecedence(int& precedence, Associativity& associativity) const {
        precedence = 100;
        associativity = LeftToRight;
    }
    virtual UserType* getClass() const { return nullptr; }

    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
};

// File name of positions that have no source file: "UNKNOWN FILE".
extern constinit const std::string FileUnknown;

// A source position, copied by value: file name as the parser was given it, first line, last line.
struct SourceInfo {
    std::string file;
    int line = 0;
    int lastLine = 0;  // set later by the owner; 0 until then

    SourceInfo() = default;
    SourceInfo(std::string fileName, int firstLine) : file(std::move(fileName)), line(firstLine) {}
};

// Writes "[line]"; the file name and the last line are not written.
std::ostream& operator<<(std::ostream& out, const SourceInfo& info);
