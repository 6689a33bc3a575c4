// Rule41Visitor (item "33"): a tag of a doc comment whose tag word the Javadoc model does not know.
#pragma once

#include <string>

#include "RuleVisitor.h"

class FunctionDecl;

class Rule41Visitor : public RuleVisitor {
public:
    Rule41Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);
    ~Rule41Visitor() override;

    // The class's own comment, then its members (up to 11 nested member walks).
    void visitLocalClass(LocalClass* node) override;
    void visitLocalInterface(LocalInterface* node) override;
    // The field's comment; the initialiser is not walked.
    void visitFieldDecl(FieldDecl* node) override;
    // Comment and body, unless a body is being walked already.
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitExplicitConstructorDecl(ExplicitConstructorDecl* node) override;
    // An instance initializer block is walked like a static initializer block.
    void visitDocNode(DocNode* node) override;
    void visitDocTagNode(DocTagNode* node) override;
    void visitDocTagList(DocTagList* node) override;

private:
    void visitFunction(FunctionDecl* node);
};
