// Rule11Visitor (item "11"): public and package fields, methods and constructors are declared before the
// private and protected ones. At most one report per class.
#pragma once

#include <string>

#include "RuleVisitor.h"

class Rule11Visitor : public RuleVisitor {
public:
    Rule11Visitor(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell);

    void visitLocalClass(LocalClass* node) override;
    // Interfaces and their members are not examined.
    void visitLocalInterface(LocalInterface* node) override;
    void visitFieldDecl(FieldDecl* node) override;
    void visitNamedFunctionDecl(NamedFunctionDecl* node) override;
    void visitExplicitConstructorDecl(ExplicitConstructorDecl* node) override;
    void visitImplicitConstructorDecl(ImplicitConstructorDecl* node) override;

    void encounteredPrivate(bool value) { encounteredPrivate_ = value; }
    bool encounteredPrivate() const { return encounteredPrivate_; }
    void encounteredPrivateConstructor(bool value) { encounteredPrivateConstructor_ = value; }
    bool encounteredPrivateConstructor() const { return encounteredPrivateConstructor_; }
    void stopNow(bool value) { stopNow_ = value; }
    bool stopNow() const { return stopNow_; }

    // An instance initializer block is walked like a static initializer block.

private:
    // The steps shared by fields and methods (isMethod picks the texts).
    void checkMember(const SourceInfo& position, const JavaModifiers& modifiers, const wchar_t* name, bool isMethod);

    bool encounteredPrivate_ = false;             // a private or protected field or method was met
    bool encounteredPrivateConstructor_ = false;  // a private or protected constructor was met
    bool stopNow_ = false;                        // the current class has been reported
    int activeClasses_ = 0;                       // classes of this object being walked
    // Classes being walked, over all objects of this rule: bounds nesting at 11 levels.
    static int openClasses_;
};
