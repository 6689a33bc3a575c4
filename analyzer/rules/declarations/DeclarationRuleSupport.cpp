// What the declaration rules share: member walks, the members of ancestors named like a class's own, and
// the two walks of the field initialisation rules.
#include "DeclarationRuleSupport.h"

#include <algorithm>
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

// The bit of a segment's name filter that the name sets.
uint64_t nameBit(const Identifier* name) { return uint64_t{1} << (mixedAddress(name) >> 58); }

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
        LocalClass* ancestor;
        const std::vector<std::size_t>* positions;
    };
    std::vector<Met> met;
    for (const auto& [name, positions] : own) {
        // The segments from the superclass's up, each up to the class the one below continues from.
        uint32_t depth = above->depth;
        for (uint32_t segment = above->segment; segment != None;) {
            const Segment& run = segments[segment];
            uint32_t last = (run.names & nameBit(name)) != 0 ? lastOf(segment, name, false) : None;
            for (uint32_t at = atOrAbove(last, depth); at != None; at = entries[at].previous)
                met.push_back({at, run.classes[entries[at].depth - run.top], &positions});
            depth = run.parentDepth;
            segment = run.parent;
        }
    }
    // The deeper ancestor is the nearer one: all of them stand on cls's one chain. A class's entries are in
    // the order of its members.
    std::sort(met.begin(), met.end(), [this](const Met& a, const Met& b) {
        uint32_t depthA = entries[a.entry].depth, depthB = entries[b.entry].depth;
        return depthA != depthB ? depthA > depthB : a.entry < b.entry;
    });
    found.reserve(met.size());
    for (const Met& m : met)
        found.push_back({m.ancestor, entries[m.entry].member, m.positions});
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
            classes.emplace(cls, Known{None, 0, true});
        return &classes.find(type)->second;
    }
    // The walked classes go on below the known one: at the end of its segment when nothing else extends it
    // yet, else in a segment of their own.
    uint32_t segment = None;
    uint32_t depth = 0;
    if (top != nullptr) {
        depth = top->depth + 1;
        const Segment& above = segments[top->segment];
        if (above.top + above.classes.size() == depth)
            segment = top->segment;
    }
    if (segment == None) {
        segment = static_cast<uint32_t>(segments.size());
        segments.push_back(
            Segment{top != nullptr ? top->segment : None, top != nullptr ? top->depth : 0, depth, {}, 0});
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it, ++depth) {
        append(segment, *it, depth, record);
        classes.emplace(*it, Known{segment, depth, false});
    }
    return &classes.find(type)->second;
}

void AncestorNamesakes::append(uint32_t segment, LocalClass* cls, uint32_t depth, const Record& record)
{
    segments[segment].classes.push_back(cls);
    members.clear();
    record(cls, members);
    ++recorded;
    for (std::size_t i = 0; i < members.size(); ++i) {
        segments[segment].names |= nameBit(members[i].name);
        uint32_t& last = lastOf(segment, members[i].name, true);
        const auto index = static_cast<uint32_t>(entries.size());
        Entry entry{members[i].node, depth, last, index, 1};
        if (last != None) {
            // The skew-binary rule: jump twice as far as the previous entry does when its jump and its jump's
            // jump cover equal spans, else to the previous entry.
            const Entry& previous = entries[last];
            const Entry& jump = entries[previous.jump];
            const Entry& further = entries[jump.jump];
            entry.count = previous.count + 1;
            entry.jump = previous.count - jump.count == jump.count - further.count ? jump.jump : last;
        }
        entries.push_back(entry);
        last = index;
    }
}

uint32_t& AncestorNamesakes::lastOf(uint32_t segment, const Identifier* name, bool add)
{
    if (add && (slotsUsed + 1) * 8 > slots.size() * 7) {
        std::vector<Slot> old(std::max<std::size_t>(64, slots.size() * 2), Slot{nullptr, 0, None});
        old.swap(slots);
        slotsUsed = 0;
        for (const Slot& slot : old)
            if (slot.name != nullptr)
                lastOf(slot.segment, slot.name, true) = slot.last;
    }
    if (slots.empty()) {
        noSlot = None;
        return noSlot;
    }
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = (mixedAddress(name) ^ (segment * 0x9e3779b97f4a7c15u)) & mask;; i = (i + 1) & mask) {
        Slot& slot = slots[i];
        if (slot.name == name && slot.segment == segment)
            return slot.last;
        if (slot.name == nullptr) {
            if (!add) {
                noSlot = None;
                return noSlot;
            }
            slot = Slot{name, segment, None};
            ++slotsUsed;
            return slot.last;
        }
    }
}

uint32_t AncestorNamesakes::atOrAbove(uint32_t from, uint32_t depth) const
{
    while (from != None && entries[from].depth > depth) {
        const Entry& entry = entries[from];
        from = entries[entry.jump].depth > depth && entry.jump != from ? entry.jump : entry.previous;
    }
    return from;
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
