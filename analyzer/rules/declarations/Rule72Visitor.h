// Rule72Visitor (item "51"): a class deriving from a class named Exception whose own name does not end
// with "Exception".
#pragma once

#include <string>

#include "RuleNames.h"
#include "RuleVisitor.h"

class Rule72Visitor : public RuleVisitor {
public:
    Rule72Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);
    ~Rule72Visitor() override;

    // Checks the class, then walks its members; classes are not pushed, so reports carry no class name.
    void visitLocalClass(LocalClass* node) override;
    // Field initialisers are not walked.
    void visitFieldDecl(FieldDecl* node) override;

    // An instance initializer block is walked like a static initializer block.

private:
    // Set for the class under check when it or one of its ancestors is named Exception.
    bool derivesFromException = false;
    // Whether a class is an exception class, answers kept per class for the walk of one file.
    DerivesFromTest isException{L"Exception"};
};
