// What the declaration rules share: member walks, the members of ancestors named like a class's own, and
// the two walks of the field initialisation rules.
#include "DeclarationRuleSupport.h"

#include <algorithm>
#include <utility>

#include "SyntaxTree.h"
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

// A bijection of the address (xor-shifts and odd multipliers): distinct names differ in some bit, and the
// bits are spread evenly over the trie whatever the addresses have in common.
uint64_t mixedAddress(const Identifier* name)
{
    uint64_t x = reinterpret_cast<uintptr_t>(name);
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9u;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebu;
    x ^= x >> 31;
    return x;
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

std::vector<AncestorNamesakes::Namesake> AncestorNamesakes::find(LocalClass* cls, const OwnIndex& own)
{
    std::vector<Namesake> found;
    const Known* above = own.empty() ? nullptr : known(cls->getSuper());
    if (above == nullptr)
        return found;
    if (above->cyclic) {
        forEachSourceAncestor(cls, [this, &own, &found](LocalClass* ancestor) {
            for (const Member& member : recordedInCycle(ancestor))
                if (auto named = own.find(member.name); named != own.end())
                    found.push_back({ancestor, member.node, &named->second});
        });
        return found;
    }
    std::vector<std::pair<const Cell*, const std::vector<std::size_t>*>> met;
    for (const auto& [name, positions] : own)
        for (Link cell = namedIn(above->names, name); cell != 0; cell = cellAt(cell).next)
            met.emplace_back(&cellAt(cell), &positions);
    // The deeper ancestor is the nearer one: all of them stand on cls's one chain.
    std::sort(met.begin(), met.end(), [](const auto& a, const auto& b) {
        return a.first->depth != b.first->depth ? a.first->depth > b.first->depth
                                                : a.first->position < b.first->position;
    });
    found.reserve(met.size());
    for (const auto& [cell, positions] : met)
        found.push_back({cell->ancestor, cell->member, positions});
    return found;
}

// Walks up from type until the source chain ends, a class already known is met, or a class of this walk
// comes back; then fills in the walked classes from the top down.
const AncestorNamesakes::Known* AncestorNamesakes::known(UserType* type)
{
    if (type == nullptr || type->getCode() != NodeCode::LocalClass)
        return nullptr;
    if (auto found = classes.find(type); found != classes.end())
        return &found->second;
    path.clear();
    const Known* top = nullptr;
    bool cameBack = true;
    for (UserType* cls : RuleVisitor::superclassChain(type)) {
        if (cls->getCode() != NodeCode::LocalClass) {
            cameBack = false;
            break;
        }
        if (auto found = classes.find(cls); found != classes.end()) {
            top = &found->second;
            cameBack = false;
            break;
        }
        path.push_back(static_cast<LocalClass*>(cls));
        if (cls->getSuper() == nullptr) {
            cameBack = false;
            break;
        }
    }
    // The walk stopped by itself only where the next class had been met in it: a cycle, which every
    // walked class reaches.
    const bool cyclic = cameBack || (top != nullptr && top->cyclic);
    Known above = top != nullptr ? *top : Known{0, 0, cyclic};
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        Known mine{0, 0, true};
        if (!cyclic) {
            const uint32_t depth = top != nullptr || it != path.rbegin() ? above.depth + 1 : 0;
            mine = Known{withMembers(above.names, *it, depth), depth, false};
        }
        classes.emplace(*it, mine);
        above = mine;
    }
    return &classes.find(type)->second;
}

// Adds cls's recorded members to the names above it, last member first, so that each cell links to the
// next member of its name in cls, or else to the nearest one above.
AncestorNamesakes::Link AncestorNamesakes::withMembers(Link names, LocalClass* cls, uint32_t depth)
{
    members.clear();
    record(cls, members);
    for (std::size_t i = members.size(); i-- > 0;) {
        const Identifier* name = members[i].name;
        cells.push_back(Cell{name, cls, members[i].node, 0, depth, static_cast<uint32_t>(i)});
        names = insert(names, name, mixedAddress(name), 0, CellLink | static_cast<Link>(cells.size() - 1));
    }
    return names;
}

AncestorNamesakes::Link AncestorNamesakes::namedIn(Link names, const Identifier* name) const
{
    const uint64_t hash = mixedAddress(name);
    for (unsigned shift = 0; names != 0 && (names & CellLink) == 0; shift += 2)
        names = inners[names - 1].child[(hash >> shift) & 3];
    return names != 0 && cellAt(names).name == name ? names : 0;
}

// A copy of the path from node down to name's leaf, the rest shared; the new cell links to the leaf it
// takes the place of. A leaf of another name in the way moves one level down, beside the new one, until
// their bits differ.
AncestorNamesakes::Link AncestorNamesakes::insert(Link node, const Identifier* name, uint64_t hash, unsigned shift,
                                                  Link cell)
{
    if (node == 0)
        return cell;
    if ((node & CellLink) != 0 && cellAt(node).name == name) {
        cells[cell & ~CellLink].next = node;
        return cell;
    }
    Inner copy{{0, 0, 0, 0}};
    if ((node & CellLink) != 0)
        copy.child[(mixedAddress(cellAt(node).name) >> shift) & 3] = node;
    else
        copy = inners[node - 1];
    const unsigned side = (hash >> shift) & 3;
    copy.child[side] = insert(copy.child[side], name, hash, shift + 2, cell);
    inners.push_back(copy);
    return static_cast<Link>(inners.size());
}

const std::vector<AncestorNamesakes::Member>& AncestorNamesakes::recordedInCycle(LocalClass* cls)
{
    auto [entry, added] = cycleMembers.try_emplace(cls);
    if (added)
        record(cls, entry->second);
    return entry->second;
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
