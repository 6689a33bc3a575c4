// Counts the classes, interfaces, methods and fields declared in a resolved tree, for the summary.
#include "DeclarationCounter.h"

#include "AbstractInterface.h"
#include "DeclNode.h"
#include "JavaModifiers.h"
#include "SearchVisitor.h"

#include <unordered_set>
#include <vector>

// Walks a tree and adds what it finds to the caller's counts, so several trees can share one
// total; this operator sums finished counts and needs a line for each field. countDeclarations
// sends a DeclarationCounter through the tree. Its visits push the kind of body they enter on
// enclosing_, and the top entry decides whether and how a member counts. The set counted_ keeps a
// node reached twice from counting twice.
DeclarationCounts& DeclarationCounts::operator+=(const DeclarationCounts& other)
{
    classes += other.classes;
    finalClasses += other.finalClasses;
    interfaces += other.interfaces;
    methods += other.methods;
    finalMethods += other.finalMethods;
    staticMethods += other.staticMethods;
    staticFinalMethods += other.staticFinalMethods;
    fields += other.fields;
    finalFields += other.finalFields;
    staticFields += other.staticFields;
    staticFinalFields += other.staticFinalFields;
    return *this;
}

namespace {

// Walks the declarations at their own place only: a class named inside an expression (a `new`, a
// qualified name) is a reference, not a declaration, and is not entered.
class DeclarationCounter final : public SearchVisitor {
public:
    explicit DeclarationCounter(DeclarationCounts& counts) : counts_(counts) { followReferences = false; }

    void visitLocalClass(LocalClass* node) override
    {
        bool anonymous = node->isAnonymous();
        if (!anonymous && firstTime(node)) {
            ++counts_.classes;
            if (node->hasModifier(JavaModifiers::FINAL))
                ++counts_.finalClasses;
        }
        // An anonymous class is not counted but is still walked, so a named class inside it
        // counts, along with that class's own members.
        enclosing_.push_back(anonymous ? Body::Anonymous : Body::Class);
        SearchVisitor::visitLocalClass(node);
        enclosing_.pop_back();
    }

    void visitLocalInterface(LocalInterface* node) override
    {
        if (firstTime(node))
            ++counts_.interfaces;
        enclosing_.push_back(Body::Interface);
        SearchVisitor::visitLocalInterface(node);
        enclosing_.pop_back();
    }

    void visitFieldDecl(FieldDecl* node) override
    {
        // countsMembers comes first: it also ensures that enclosing_ is not empty before back is
        // read.
        if (countsMembers() && firstTime(node)) {
            bool inInterface = enclosing_.back() == Body::Interface;
            bool isStatic = inInterface || node->hasModifier(JavaModifiers::STATIC);
            bool isFinal = inInterface || node->hasModifier(JavaModifiers::FINAL);
            // A final field adds to two counts: static final raises staticFields and
            // staticFinalFields, as does an interface field without modifiers.
            ++(isStatic ? counts_.staticFields : counts_.fields);
            if (isFinal)
                ++(isStatic ? counts_.staticFinalFields : counts_.finalFields);
        }
        SearchVisitor::visitFieldDecl(node);
    }

    void visitNamedFunctionDecl(NamedFunctionDecl* node) override
    {
        if (countsMembers() && firstTime(node)) {
            // Unlike a field, an interface method goes by its written modifiers alone; without
            // static it lands in methods.
            bool isStatic = node->hasModifier(JavaModifiers::STATIC);
            ++(isStatic ? counts_.staticMethods : counts_.methods);
            if (node->hasModifier(JavaModifiers::FINAL))
                ++(isStatic ? counts_.staticFinalMethods : counts_.finalMethods);
        }
        SearchVisitor::visitNamedFunctionDecl(node);
    }

private:
    enum class Body { Class, Interface, Anonymous };

    bool countsMembers() const { return !enclosing_.empty() && enclosing_.back() != Body::Anonymous; }
    bool firstTime(const Node* node) { return counted_.insert(node).second; }

    DeclarationCounts& counts_;
    std::vector<Body> enclosing_;
    std::unordered_set<const Node*> counted_;
};

}  // namespace

void countDeclarations(Node* top, DeclarationCounts& counts)
{
    if (top == nullptr)
        return;
    // The set of counted nodes lasts for one call, so passing the same tree again adds its
    // declarations again.
    DeclarationCounter counter(counts);
    top->visit(counter);
}
