// NamingRule: the frame the nine naming rules share: the expression and modifier word each rule takes from
// its list of the naming patterns, the check of one name, the report text and the walks of a class.
#pragma once

#include <map>
#include <string>

#include "AbstractInterface.h"
#include "JavaModifiers.h"
#include "NodeList.h"
#include "RegExp.h"
#include "RuleNames.h"
#include "RuleVisitor.h"
#include "WideText.h"

class RegExpList;

class NamingRule : public RuleVisitor {
public:
    ~NamingRule() override;

    // A leaf: field initialisers are never walked by a naming rule.
    void visitFieldDecl(FieldDecl* field) override;

    // A report reads: opening, the modifier word and a blank when there is a word, kind, the name, tail,
    // the expression, close. Each rule has one set of texts per language.
    struct ReportTexts {
        const char* opening;
        const char* kind;
        const char* tail;
        const char* close;
    };
    // What follows the name in the English report of most naming rules.
    static constexpr const char* EnglishTail = "' does not match user specified regular expression '";

protected:
    // Entry 0 of list `index` of the patterns becomes the expression (compiled without an error callback,
    // so a malformed one ends the run), entry 1 the modifier word when the rule keeps one; further entries
    // are ignored.
    NamingRule(std::string fileName, JavaMessageStrategy& strategy, const SuppressList& suppressions, bool toQuell,
               const RegExpList& patterns, int index, bool keepsWord);

    // Reports the name in the language of the moment, unless the expression is empty (the rule is off), the
    // modifier word does not select the declaration, or the expression is found anywhere in the name.
    void checkName(const std::string& name, const JavaModifiers& modifiers, const ReportTexts& english,
                   const ReportTexts& japanese);

    // Walks the class's members with the declaration counter raised, so that nested classes and the
    // bodies of members are reached, unless more than 10 such walks of the rule's class are open
    // (`recur`, one counter per rule class, shared by its objects).
    void walkMembers(AbstractInterface* cls, int& recur);

    // Checks each member of kind Member (node code `code`) whose modifiers `selects` accepts, at the
    // member's own position and in member order, then walks the members; the class is on the class stack
    // meanwhile.
    template <class Member>
    void checkMembersAndWalk(LocalClass* cls, int code, bool (*selects)(const JavaModifiers&), int& recur,
                             const ReportTexts& english, const ReportTexts& japanese)
    {
        pushClassName(cls);
        for (NodeList* cell = cls->getFields(); cell != nullptr; cell = cell->getNext()) {
            Node* member = cell->getValue();
            if (member == nullptr || member->getCode() != code)
                continue;
            auto* declaration = static_cast<Member*>(member);
            JavaModifiers modifiers = declaration->getModifiers();
            if (!selects(modifiers))
                continue;
            setSourceInfo(declaration->getSourceInfo());
            checkName(declaredName(declaration->getId()), modifiers, english, japanese);
        }
        walkMembers(cls, recur);
        popClassName();
    }

    RegExp expression;
    std::string modifierWord;
};

// The local-variable and parameter rules: each class is walked twice. The first walk collects the
// declarations of the class itself into a set ordered by name, which is then checked in that order (so
// one report at most per name); the second walk reaches the nested classes, each handled the same way.
template <class Decl> class CollectingNamingRule : public NamingRule {
public:
    // False only while the first walk of a class collects.
    void toplevel(bool value) { toplevelFlag = value; }
    bool toplevel() const { return toplevelFlag; }

protected:
    using NamingRule::NamingRule;

    void collectCheckAndWalk(LocalClass* cls, int& recur, const ReportTexts& english, const ReportTexts& japanese)
    {
        // Met during an enclosing class's first walk: that class's second walk comes back to it.
        if (!toplevelFlag)
            return;
        collected.clear();
        toplevelFlag = false;
        pushClassName(cls);
        incrementDecls();
        if (NodeList* members = cls->getFields())
            members->visit(*this);
        decrementDecls();
        for (const auto& [name, declaration] : collected) {
            setSourceInfo(declaration->getSourceInfo());
            checkName(name, declaration->getModifiers(), english, japanese);
        }
        toplevelFlag = true;
        walkMembers(cls, recur);
        popClassName();
    }

    // The first declaration of each whole name, in the order of the names' bytes (each name made once).
    void collect(Decl* declaration) { collected.try_emplace(declaredName(declaration->getId()), declaration); }

    // Nodes of the tree, not owned.
    std::map<std::string, Decl*> collected;
    bool toplevelFlag = true;
};
