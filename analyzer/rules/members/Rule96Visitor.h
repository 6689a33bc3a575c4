// Rule96Visitor (item "75"): modifiers that an interface or its members have anyway must not be written:
// "abstract" on an interface, "public" and "abstract" on its methods, "public", "static" and "final" on
// its fields.
#pragma once

#include <string>

#include "RuleVisitor.h"

class Rule96Visitor : public RuleVisitor {
public:
    Rule96Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    // Classes, and everything declared in them, are not examined.
    void visitLocalClass(LocalClass* node) override;
    void visitLocalInterface(LocalInterface* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
};
