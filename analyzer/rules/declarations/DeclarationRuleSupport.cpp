// What the declaration rules share: member walks, the members of ancestors named like a class's own, and
// the two walks of the field initialisation rules.
#include "DeclarationRuleSupport.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "SyntaxTree.h"
#include "TypesMet.h"
#include "UserType.h"

namespace {

bool sameType(TypeNode* a, TypeNode* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr)
        return false;
    if (a->getCode() == NodeCode::ArrayType || b->getCode() == NodeCode::ArrayType)
        return a->getCode() == b->getCode() && sameType(a->getType(), b->getType());
    UserType* classA = RuleVisitor::namedClassOf(a);
    UserType* classB = RuleVisitor::namedClassOf(b);
    if (classA == nullptr || classB == nullptr)
        return classA == classB && a->getCode() == b->getCode();
    // One class may stand behind several nodes (a source class and its use, a class file read twice).
    return classA == classB || (classA->getTypeId() != nullptr && classA->getTypeId() == classB->getTypeId());
}

TypeNode* parameterType(Node* parameter)
{
    return parameter != nullptr && parameter->getCode() == NodeCode::ParmDecl
               ? static_cast<ParmDecl*>(parameter)->getType()
               : nullptr;
}

}  // namespace

bool sameParameterTypes(FunctionDecl* a, FunctionDecl* b)
{
    NodeList* left = a->getArgs();
    NodeList* right = b->getArgs();
    for (; left != nullptr && right != nullptr; left = left->getNext(), right = right->getNext())
        if (!sameType(parameterType(left->getValue()), parameterType(right->getValue())))
            return false;
    return left == nullptr && right == nullptr;
}

void walkMembers(SearchVisitor& walk, AbstractInterface* type)
{
    if (NodeList* members = type->getFields()) {
        walk.incrementDecls();
        members->visit(walk);
        walk.decrementDecls();
    }
}

std::vector<AncestorNamesakes::Namesake> AncestorNamesakes::find(LocalClass* cls, const OwnIndex& own,
                                                                 const Record& record, HierarchyNames::Declared kind)
{
    std::vector<Namesake> found;
    UserType* super = cls->getSuper();
    if (own.empty() || super == nullptr || super->getCode() != NodeCode::LocalClass)
        return found;
    LocalClass* last = nullptr;
    uint32_t lastDepth = 0;
    struct Met {
        uint32_t depth;
        uint32_t position;
        LocalClass* ancestor;
        Node* member;
        const std::vector<std::size_t>* positions;
    };
    std::vector<Met> met;
    for (const auto& [name, positions] : own) {
        // A field no other field is named like has no namesake (nor is a map made for the chain to say so).
        if (kind == HierarchyNames::Declared::Field && !name->namesFields())
            continue;
        if (last == nullptr) {
            uint32_t superDepth = 0;
            last = lastAncestor(static_cast<LocalClass*>(super));
            if (last == nullptr || !HierarchyNames::chainDepth(super, superDepth) ||
                !HierarchyNames::chainDepth(last, lastDepth))
                return everyAncestor(cls, own, record);
        }
        // The declarers of the name up the chain, each found in one look; past the last ancestor the chain
        // goes on through qualified superclasses, which forEachSourceAncestor does not follow.
        for (UserType* at = super; at != nullptr;) {
            UserType* declarer = HierarchyNames::nearestDeclarer(at, name, kind);
            uint32_t depth = 0;
            if (declarer == nullptr || !HierarchyNames::chainDepth(declarer, depth) || depth < lastDepth)
                break;
            auto* ancestor = static_cast<LocalClass*>(declarer);
            const Recorded& recorded = recordOf(ancestor, record);
            auto first = std::lower_bound(
                recorded.byName.begin(), recorded.byName.end(), name,
                [](const Entry& entry, const Identifier* id) { return std::less<>()(entry.name, id); });
            for (auto entry = first; entry != recorded.byName.end() && entry->name == name; ++entry)
                met.push_back({depth, entry->position, ancestor, entry->member, &positions});
            UserType* next = ancestor->getSuper();
            at = ancestor != last && next != nullptr && next->getCode() == NodeCode::LocalClass ? next : nullptr;
        }
    }
    // The more classes above an ancestor on cls's chain, the nearer it is.
    std::sort(met.begin(), met.end(), [](const Met& a, const Met& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.position < b.position;
    });
    found.reserve(met.size());
    for (const Met& m : met)
        found.push_back({m.ancestor, m.member, m.positions});
    return found;
}

std::vector<AncestorNamesakes::Namesake> AncestorNamesakes::everyAncestor(LocalClass* cls, const OwnIndex& own,
                                                                          const Record& record)
{
    std::vector<Namesake> found;
    forEachSourceAncestor(cls, [this, &own, &found, &record](LocalClass* ancestor) {
        const Recorded& recorded = recordOf(ancestor, record);
        std::vector<const Entry*> inOrder(recorded.byName.size());
        for (const Entry& entry : recorded.byName)
            inOrder[entry.position] = &entry;
        for (const Entry* entry : inOrder)
            if (auto named = own.find(entry->name); named != own.end())
                found.push_back({ancestor, entry->member, &named->second});
    });
    return found;
}

LocalClass* AncestorNamesakes::lastAncestor(LocalClass* cls)
{
    // Up to a class whose last ancestor is known, then each one's is that one's: a chain is walked once.
    chain.clear();
    met.clear();
    LocalClass* last = nullptr;
    for (LocalClass* current = cls;;) {
        if (auto known = lastAncestors.find(current); known != lastAncestors.end()) {
            last = known->second;
            break;
        }
        if (!met.add(current))
            break;  // a cycle: null for every class met
        chain.push_back(current);
        UserType* super = current->getSuper();
        if (super == nullptr || super->getCode() != NodeCode::LocalClass) {
            last = current;
            break;
        }
        current = static_cast<LocalClass*>(super);
    }
    for (LocalClass* each : chain)
        lastAncestors.emplace(each, last);
    return last;
}

const AncestorNamesakes::Recorded& AncestorNamesakes::recordOf(LocalClass* cls, const Record& record)
{
    auto [kept, added] = records.try_emplace(cls);
    if (added) {
        members.clear();
        record(cls, members);
        Recorded& recorded = kept->second;
        recorded.byName.reserve(members.size());
        for (const Member& member : members)
            recorded.byName.push_back({member.name, member.node, static_cast<uint32_t>(recorded.byName.size())});
        std::sort(recorded.byName.begin(), recorded.byName.end(), [](const Entry& a, const Entry& b) {
            return a.name != b.name ? std::less<>()(a.name, b.name) : a.position < b.position;
        });
    }
    return kept->second;
}

void FieldInitialisationRule::visitLocalClass(LocalClass* node)
{
    if (examiningClass)
        return;
    examiningClass = true;
    examined = node;
    pushClassName(node);
    beginClass();
    collecting = true;
    walkMembers(*this, node);
    collecting = false;
    walkMembers(*this, node);
    endClass();
    popClassName();
    examined = nullptr;
    examiningClass = false;
}

// References count literally, and the bodies of called methods and constructors are walked for the
// class under examination (one level): the declaration is visited as the default walk would.
void FieldInitialisationRule::visitReference(Node* declaration) { visitAsDeclaration(declaration); }

bool FieldInitialisationRule::staticFieldOfExamined(Node* object, Node* member) const
{
    if (examined == nullptr || member->getCode() != NodeCode::FieldDecl)
        return false;
    auto* field = static_cast<FieldDecl*>(member);
    if (!field->hasModifier(JavaModifiers::STATIC) || field->getContainerClass() != examined)
        return false;
    if (object->getCode() == NodeCode::ScopedType)
        object = static_cast<ScopedType*>(object)->getSpecificType();
    return object == examined;
}

void FieldInitialisationRule::visitComponentRef(ComponentRef* node)
{
    Node* object = node->getOp1();
    Node* member = node->getOp2();
    if (object == nullptr || member == nullptr)
        return;
    if (object->getCode() != NodeCode::ThisDecl && !staticFieldOfExamined(object, member))
        return;
    pushContext(node);
    visitExpression(member);
    popContext();
}

void FieldInitialisationRule::visitModifyExpr(ModifyExpr* node)
{
    if (collecting)
        return;
    pushContext(node);
    incrementDecls();
    visitExpression(node->getOp1());
    decrementDecls();
    popContext();
}
