// What the declaration rules share: member walks, the members of ancestors named like a class's own, and
// the two walks of the field initialisation rules.
#include "DeclarationRuleSupport.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "MixedAddress.h"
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
                                                                 const Record& record)
{
    std::vector<Namesake> found;
    const Known* above = own.empty() ? nullptr : known(cls->getSuper(), record);
    if (above == nullptr)
        return found;
    if (above->cyclic) {
        forEachSourceAncestor(cls, [this, &own, &found, &record](LocalClass* ancestor) {
            for (const Member& member : recordedInCycle(ancestor, record))
                if (auto named = own.find(member.name); named != own.end())
                    found.push_back({ancestor, member.node, &named->second});
        });
        return found;
    }
    struct Met {
        uint32_t entry;
        const std::vector<std::size_t>* positions;
    };
    std::vector<Met> met;
    for (const auto& [name, positions] : own)
        for (uint32_t at = lookUp(above->map, name); at != None; at = entries[at].previous)
            met.push_back({at, &positions});
    // All of them stand on cls's one chain, where each class was recorded after its ancestors: the later
    // recorded class is the nearer ancestor. A class's entries are in the order of its members.
    std::sort(met.begin(), met.end(), [this](const Met& a, const Met& b) {
        uint32_t ownerA = entries[a.entry].owner, ownerB = entries[b.entry].owner;
        return ownerA != ownerB ? ownerA > ownerB : a.entry < b.entry;
    });
    found.reserve(met.size());
    for (const Met& m : met)
        found.push_back({owners[entries[m.entry].owner], entries[m.entry].member, m.positions});
    return found;
}

// Walks up from type until the source chain ends, a class already known is met, or a class of this walk
// comes back; then records the walked classes from the top down.
const AncestorNamesakes::Known* AncestorNamesakes::known(UserType* type, const Record& record)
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
    if (cameBack || (top != nullptr && top->cyclic)) {
        for (LocalClass* cls : path)
            classes.emplace(cls, Known{Empty, true});
        return &classes.find(type)->second;
    }
    uint32_t map = top != nullptr ? top->map : Empty;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        map = append(*it, map, record);
        classes.emplace(*it, Known{map, false});
    }
    return &classes.find(type)->second;
}

uint32_t AncestorNamesakes::append(LocalClass* cls, uint32_t map, const Record& record)
{
    members.clear();
    record(cls, members);
    ++recorded;
    const auto owner = static_cast<uint32_t>(owners.size());
    owners.push_back(cls);
    // The nodes this class makes are its own until the next class is recorded: its names share them.
    made = used;
    for (const Member& member : members) {
        const auto index = static_cast<uint32_t>(entries.size());
        entries.push_back(Entry{member.name, member.node, lookUp(map, member.name), owner});
        map = insert(map, 0, mixedAddress(member.name), index);
    }
    return map;
}

uint32_t AncestorNamesakes::lookUp(uint32_t map, const Identifier* name) const
{
    const uint64_t key = mixedAddress(name);
    for (uint32_t node = map, shift = 0; node != Empty; shift += 4) {
        const uint32_t* at = words(node);
        const uint32_t way = uint32_t{1} << ((key >> shift) & 15);
        if ((at[0] & way) == 0)
            return None;
        const uint32_t child = at[1 + std::popcount(at[0] & (way - 1))];
        if ((child & Leaf) != 0)
            return entries[child & ~Leaf].name == name ? child & ~Leaf : None;
        node = child;
    }
    return None;
}

uint32_t AncestorNamesakes::insert(uint32_t node, uint32_t shift, uint64_t key, uint32_t entry)
{
    if (node == Empty)
        return leafNode(shift, entry);
    const uint32_t ways = words(node)[0];
    const uint32_t way = uint32_t{1} << ((key >> shift) & 15);
    const auto position = static_cast<uint32_t>(std::popcount(ways & (way - 1)));
    const auto count = static_cast<uint32_t>(std::popcount(ways));
    if ((ways & way) == 0) {
        const uint32_t grown = newNode(ways | way);
        const uint32_t* from = words(node) + 1;
        uint32_t* to = words(grown) + 1;
        std::copy_n(from, position, to);
        to[position] = entry | Leaf;
        std::copy_n(from + position, count - position, to + position + 1);
        return grown;
    }
    uint32_t child = words(node)[1 + position];
    if ((child & Leaf) == 0)
        child = insert(child, shift + 4, key, entry);
    else if (entries[child & ~Leaf].name == entries[entry].name)
        child = entry | Leaf;
    else  // Two names on one way: a level below parts them (their keys differ in some bits).
        child = insert(leafNode(shift + 4, child & ~Leaf), shift + 4, key, entry);
    if (node < made) {
        const uint32_t copy = newNode(ways);
        std::copy_n(words(node) + 1, count, words(copy) + 1);
        node = copy;
    }
    words(node)[1 + position] = child;
    return node;
}

uint32_t AncestorNamesakes::leafNode(uint32_t shift, uint32_t entry)
{
    const uint32_t node = newNode(uint32_t{1} << ((mixedAddress(entries[entry].name) >> shift) & 15));
    words(node)[1] = entry | Leaf;
    return node;
}

uint32_t AncestorNamesakes::newNode(uint32_t ways)
{
    constexpr uint32_t blockWords = 1u << BlockBits;
    const auto size = static_cast<uint32_t>(1 + std::popcount(ways));
    if (used + size > static_cast<uint32_t>(blocks.size()) << BlockBits) {
        // A new block; offset 0 stays unused, so that no node is Empty.
        used = std::max<uint32_t>(static_cast<uint32_t>(blocks.size()) << BlockBits, 1);
        blocks.push_back(std::make_unique<uint32_t[]>(blockWords));
    }
    const uint32_t node = used;
    used += size;
    words(node)[0] = ways;
    return node;
}

const std::vector<AncestorNamesakes::Member>& AncestorNamesakes::recordedInCycle(LocalClass* cls, const Record& record)
{
    auto [entry, added] = cycleMembers.try_emplace(cls);
    if (added) {
        record(cls, entry->second);
        ++recorded;
    }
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
