// Source-declared classes and interfaces: member lookup through enclosing classes, super classes and
// interfaces, the implicit constructor and the numbering of anonymous classes.
#include "AbstractInterface.h"

#include <cstdio>

#include "AbstractVisitor.h"
#include "DeclNode.h"
#include "Firewall.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "NodeList.h"

AbstractInterface::AbstractInterface(PackageDecl* package, const Identifier* name, std::string file, int line)
    : NamedUserType(name), package_(package), position_(std::move(file), line) {}

void AbstractInterface::setFields(NodeList* members) { members_ = members; }

bool AbstractInterface::isMemberField(Node* node) {
    for (NodeList* cell = members_; cell; cell = cell->getNext())
        if (cell->getValue() == node) return true;
    return false;
}

namespace {
// Type lookups in progress (all types) and type lookups begun under the current outermost one.
struct LookupActivity {
    int nesting = 0;
    long steps = 0;
};
LookupActivity& lookupActivity() {
    static LookupActivity activity;
    return activity;
}
}  // namespace

AbstractInterface::ReentryGuard::ReentryGuard(AbstractInterface& type) : depth_(type.lookupDepth_) {
    LookupActivity& activity = lookupActivity();
    if (activity.nesting++ == 0) activity.steps = 0;
    ++depth_;
    tooDeep_ = depth_ > MaxLookupReentry || ++activity.steps > LookupBudget;
}

AbstractInterface::ReentryGuard::~ReentryGuard() {
    --depth_;
    --lookupActivity().nesting;
}

bool AbstractInterface::lookupMembers(const Identifier* id, LookupClient& client, bool passMemberClasses) {
    if (!id) return true;  // nothing is named by no name (initializer blocks have no identifier)
    for (NodeList* cell = members_; cell; cell = cell->getNext()) {
        Node* member = cell->getValue();
        if (!member || member->getId() != id) continue;
        if (!client.look(member)) continue;
        if (!passMemberClasses) return true;
        int code = member->getCode();
        if (code != NodeCode::LocalClass && code != NodeCode::ExplicitConstructorDecl &&
            code != NodeCode::ImplicitConstructorDecl)
            return true;
    }
    return false;
}

bool AbstractInterface::lookupInterfaces(const Identifier* id, LookupClient& client) {
    for (UserTypeList* cell = interfaces_; cell; cell = cell->getNext()) {
        UserType* type = cell->getValue();
        if (!type || type == this) continue;
        type->lookup(id, client);
        if (client.done()) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------

LocalClass::LocalClass(PackageDecl* package, const Identifier* name, std::string file, int line)
    : AbstractInterface(package, name, std::move(file), line) {}

void LocalClass::visit(AbstractVisitor& v) { v.visitLocalClass(this); }

void LocalClass::lookup(const Identifier* id, LookupClient& client) {
    ReentryGuard guard(*this);
    if (guard.tooDeep()) return;
    if (lookupMembers(id, client, true)) return;
    // The done flag is not cleared between the steps: after an accepted member class or constructor,
    // the first step that applies still runs, and the lookup ends after it.
    if (container_ && container_ != this) {
        container_->lookup(id, client);
        if (client.done()) return;
    }
    if (super_ && super_ != this) {
        super_->lookup(id, client);
        if (client.done()) return;
    }
    lookupInterfaces(id, client);
}

void LocalClass::insertDefaultMethods() {
    for (NodeList* cell = members_; cell; cell = cell->getNext())
        if (cell->getValue() && cell->getValue()->getCode() == NodeCode::ExplicitConstructorDecl) return;
    NodeList* added = new NodeList(new ImplicitConstructorDecl(this), nullptr);
    if (members_)
        members_->append(added);
    else
        members_ = added;
}

const Identifier* LocalClass::getNextAnonymous() {
    char text[16];
    std::snprintf(text, sizeof text, "%d", ++anonymousCount_);
    return Identifier::create(text, true);
}

// ---------------------------------------------------------------------------------------------------------

AnonymousLocalClass::AnonymousLocalClass(PackageDecl* package, const Identifier* name, std::string file, int line,
                                         FunctionDecl* containerFunction)
    : LocalClass(package, name, std::move(file), line), containerFunction_(containerFunction) {}

// ---------------------------------------------------------------------------------------------------------

LocalInterface::LocalInterface(PackageDecl* package, const Identifier* name, std::string file, int line)
    : AbstractInterface(package, name, std::move(file), line) {}

void LocalInterface::visit(AbstractVisitor& v) { v.visitLocalInterface(this); }

void LocalInterface::lookup(const Identifier* id, LookupClient& client) {
    ReentryGuard guard(*this);
    if (guard.tooDeep()) return;
    if (lookupMembers(id, client, false)) return;
    lookupInterfaces(id, client);
}

BM_ASSERT_NODE_SIZE(LocalClass);
BM_ASSERT_NODE_SIZE(AnonymousLocalClass);
BM_ASSERT_NODE_SIZE(LocalInterface);
