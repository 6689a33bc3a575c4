// Rule68Visitor (item "47"): the method main is the last method of its class. One report per class, at
// the declaration of main, made when the first method after it is met.
#pragma once

#include <string>

#include "RuleVisitor.h"

class Rule68Visitor : public RuleVisitor {
public:
    Rule68Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    void visitLocalClass(LocalClass* node) override;
    // Fields do not count, and their initialisers are not walked.
    void visitFieldDecl(FieldDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;

    void found(bool value) { found_ = value; }
    bool found() const { return found_; }
    void inLocalClass(bool value) { inLocalClass_ = value; }
    bool inLocalClass() const { return inLocalClass_; }
    void reported(bool value) { reported_ = value; }
    bool reported() const { return reported_; }

    // Position of the main method met last, one record for the process (built on first use).
    static SourceInfo& mainPosition();

    // An instance initializer block is walked like a static initializer block.

private:
    bool found_ = false;         // a method named main was met in the current class
    bool reported_ = false;      // the current class has been reported
    bool inLocalClass_ = false;  // when set, classes are ignored
    int activeClasses_ = 0;      // classes of this object being walked
    // Classes being walked, over all objects of this rule: bounds nesting at 11 levels.
    static int openClasses_;
};
