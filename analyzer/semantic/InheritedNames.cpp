// InheritedNames: per type, and per prefix of the stack of types being parsed, the names the source super
// types declare and the class files among the super types, so that a name none of them bears is one look.
#include "InheritedNames.h"

#include <algorithm>
#include <utility>

#include "AbstractInterface.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "MixedAddress.h"
#include "NodeCodes.h"
#include "NodeList.h"

namespace {

bool isSource(int code) { return code == NodeCode::LocalClass || code == NodeCode::LocalInterface; }

bool isClassFile(int code) { return code == NodeCode::RemoteUserType || code == NodeCode::EcmaObjectType; }

// The type a super type's name stands for, through the scoped names the parser bound; null for none. As the
// walks take it (LocalClass::lookupInherited), at most 64 scoped names deep.
UserType* named(UserType* type, bool& irregular)
{
    for (int depth = 0; type != nullptr && type->getCode() == NodeCode::ScopedType && depth < 64; ++depth)
        type = static_cast<ScopedType*>(type)->getSpecificType();
    if (type != nullptr && type->getCode() == NodeCode::ScopedType)
        irregular = true;
    return type;
}

// Calls visit(super, asInterface) for each super type the walks of what type inherits step into: a class's
// super class (not as an interface) and interfaces, an interface's interfaces; the type itself is passed over,
// as the walks pass it over.
template <typename Visit> void forEachSuperType(AbstractInterface* type, Visit visit)
{
    if (type->getCode() == NodeCode::LocalClass)
        if (UserType* super = static_cast<LocalClass*>(type)->getSuper(); super != nullptr && super != type)
            visit(super, false);
    for (UserTypeList* cell = type->getImplements(); cell != nullptr; cell = cell->getNext())
        if (cell->getValue() != nullptr && cell->getValue() != type)
            visit(cell->getValue(), true);
}

}  // namespace

// ---- the persistent sets ----

bool InheritedNames::holds(Link set, const void* key) const
{
    const uint64_t bits = mixedAddress(key);
    for (unsigned shift = 0; set != 0 && (set & LeafBit) == 0; shift += 2)
        set = inners_[set - 1].child[(bits >> shift) & 3];
    return set != 0 && leaves_[set & ~LeafBit] == key;
}

InheritedNames::Link InheritedNames::with(Link set, const void* key)
{
    if (holds(set, key))
        return set;
    return insert(set, key, mixedAddress(key), 0);
}

// A copy of the path from node down to key's place, the rest shared. A leaf in the way moves one level down,
// beside the new one, until their bits differ (they do within 64 bits: the mix is a bijection).
InheritedNames::Link InheritedNames::insert(Link node, const void* key, uint64_t bits, unsigned shift)
{
    if (node == 0) {
        leaves_.push_back(key);
        return LeafBit | static_cast<Link>(leaves_.size() - 1);
    }
    Inner copy{{0, 0, 0, 0}};
    if ((node & LeafBit) != 0)
        copy.child[(mixedAddress(leaves_[node & ~LeafBit]) >> shift) & 3] = node;
    else
        copy = inners_[node - 1];
    const unsigned side = (bits >> shift) & 3;
    copy.child[side] = insert(copy.child[side], key, bits, shift + 2);
    inners_.push_back(copy);
    return static_cast<Link>(inners_.size());
}

template <typename Visit> bool InheritedNames::forEach(Link set, Visit visit) const
{
    if (set == 0)
        return true;
    if ((set & LeafBit) != 0)
        return visit(leaves_[set & ~LeafBit]);
    for (Link child : inners_[set - 1].child)
        if (!forEach(child, visit))
            return false;
    return true;
}

// ---- the stack ----

void InheritedNames::pushed(AbstractInterface* type)
{
    openAt_[type] = static_cast<int>(stack_.size());
    stack_.push_back(Open{type, ++serials_});
}

void InheritedNames::popped()
{
    if (stack_.empty())
        return;
    // The type's members are set now: answers that read it while its body was open no longer stand (their
    // open index reaches this one), nor do the stack's prefixes that held it.
    openAt_.erase(stack_.back().type);
    stack_.pop_back();
    levelsKept_ = std::min(levelsKept_, stack_.size());
}

// ---- what a type inherits ----

bool InheritedNames::holdsName(const Names& names, const void* id) const
{
    for (int i = 0; i < names.partCount; ++i)
        if (holds(names.parts[i].names, id))
            return true;
    return false;
}

bool InheritedNames::holdsType(const Names& names, const void* type) const
{
    for (int i = 0; i < names.partCount; ++i)
        if (holds(names.parts[i].types, type))
            return true;
    return false;
}

InheritedNames::Part& InheritedNames::target(Names& into)
{
    if (into.partCount == 0)
        into.parts[into.partCount++] = Part{};
    int largest = 0;
    for (int i = 1; i < into.partCount; ++i)
        if (into.parts[i].typeCount > into.parts[largest].typeCount)
            largest = i;
    return into.parts[largest];
}

void InheritedNames::join(Names& into, const Part& part)
{
    Part& to = target(into);
    auto add = [this](Link& set, uint32_t& count) {
        return [this, &set, &count](const void* key) {
            if (spent())
                return false;
            Link more = with(set, key);
            count += more != set;
            set = more;
            return true;
        };
    };
    // Past the bound the union is not made: only a walk tells what the types inherit.
    if (!forEach(part.names, add(to.names, to.nameCount)) || !forEach(part.types, add(to.types, to.typeCount)))
        into.irregular = true;
}

void InheritedNames::merge(Names& into, const Names& from)
{
    if (from.openIndex > into.openIndex) {
        into.openIndex = from.openIndex;
        into.openSerial = from.openSerial;
    }
    into.irregular = into.irregular || from.irregular;
    into.sources = into.sources || from.sources;
    // The class files from lacks go before its list, or those into lacks before into's: the longer list is
    // kept. Each is looked for among the types of the other side before its parts join.
    const bool fromLonger = from.classFileCount > into.classFileCount;
    const Names& longer = fromLonger ? from : into;
    const Names& shorter = fromLonger ? into : from;
    uint32_t classFiles = longer.classFiles;
    uint32_t classFileCount = longer.classFileCount;
    for (uint32_t cell = shorter.classFiles; cell != 0; cell = classFiles_[cell - 1].next) {
        UserType* type = classFiles_[cell - 1].type;
        if (!holdsType(longer, type)) {
            classFiles_.push_back(ClassFileCell{type, classFiles});
            classFiles = static_cast<uint32_t>(classFiles_.size());
            ++classFileCount;
        }
    }
    // Each part of from that into does not hold already stays a part of its own while there is room and it
    // is not small; else its keys join into's largest part.
    for (int i = 0; i < from.partCount; ++i) {
        const Part& part = from.parts[i];
        if (part.typeCount == 0)
            continue;
        bool held = false;
        for (int j = 0; j < into.partCount && !held; ++j)
            held = into.parts[j].types == part.types && into.parts[j].names == part.names;
        if (held)
            continue;
        if (into.partCount == 0 || (into.partCount < MaxParts && part.typeCount + part.nameCount > SmallPart))
            into.parts[into.partCount++] = part;
        else
            join(into, part);
    }
    into.classFiles = classFiles;
    into.classFileCount = classFileCount;
}

void InheritedNames::addType(Names& into, AbstractInterface* type)
{
    if (spent()) {
        into.irregular = true;
        return;
    }
    Part& to = target(into);
    to.types = with(to.types, type);
    ++to.typeCount;
    into.sources = true;
    // A member of any kind bears its name: a field, a method, a constructor, a member type (the walks offer
    // every member of the name, the client judges).
    for (NodeList* cell = type->getFields(); cell != nullptr; cell = cell->getNext()) {
        const Identifier* id = cell->getValue() != nullptr ? cell->getValue()->getId() : nullptr;
        if (id == nullptr)
            continue;
        if (spent()) {
            into.irregular = true;
            break;
        }
        Link more = with(to.names, id);
        to.nameCount += more != to.names;
        to.names = more;
    }
    if (auto open = openAt_.find(type); open != openAt_.end() && open->second > into.openIndex) {
        into.openIndex = open->second;
        into.openSerial = stack_[static_cast<size_t>(open->second)].serial;
    }
}

void InheritedNames::addClassFile(Names& into, UserType* type)
{
    if (holdsType(into, type))
        return;
    if (spent()) {
        into.irregular = true;
        return;
    }
    Part& to = target(into);
    to.types = with(to.types, type);
    ++to.typeCount;
    classFiles_.push_back(ClassFileCell{type, into.classFiles});
    into.classFiles = static_cast<uint32_t>(classFiles_.size());
    ++into.classFileCount;
}

InheritedNames::Names InheritedNames::workOut(AbstractInterface* type)
{
    Names names;
    forEachSuperType(type, [&](UserType* super, bool asInterface) {
        UserType* found = named(super, names.irregular);
        if (found == nullptr)
            return;  // a name bound to nothing: the walk offers nothing there
        const int code = found->getCode();
        if (isSource(code)) {
            auto* declared = static_cast<AbstractInterface*>(found);
            // A class named where an interface stands is walked with the classes around it (an interface's
            // walk takes each super type's own lookup): only a walk tells. So does a cycle.
            if ((asInterface || type->getCode() == NodeCode::LocalInterface) && code == NodeCode::LocalClass)
                names.irregular = true;
            if (workingOut_.count(declared) != 0) {
                names.irregular = true;
                return;
            }
            if (holdsType(names, declared))
                return;  // met with all it inherits through another super type
            // Worked out before this type (inheritedBy), and standing.
            auto kept = kept_.find(declared);
            if (kept == kept_.end() || !standing(kept->second))
                names.irregular = true;
            else
                merge(names, kept->second);
            addType(names, declared);
        } else if (isClassFile(code)) {
            addClassFile(names, found);
        } else if (code != NodeCode::UnresolvedUserType && code != NodeCode::NullType) {
            names.irregular = true;
        }
    });
    return names;
}

const InheritedNames::Names& InheritedNames::inheritedBy(AbstractInterface* type)
{
    if (type == recentType_ && standing(*recent_))
        return *recent_;
    if (auto kept = kept_.find(type); kept != kept_.end() && standing(kept->second)) {
        recentType_ = type;
        recent_ = &kept->second;
        return kept->second;
    }
    // Depth first over the source super types whose answers do not stand, each worked out once all of its own
    // super types' stand: an explicit stack, so that a chain of many thousand classes needs no deep recursion.
    std::vector<AbstractInterface*> work{type};
    workingOut_.insert(type);
    while (!work.empty()) {
        AbstractInterface* current = work.back();
        AbstractInterface* pending = nullptr;
        forEachSuperType(current, [&](UserType* super, bool) {
            bool irregular = false;
            UserType* found = named(super, irregular);
            if (pending != nullptr || found == nullptr || !isSource(found->getCode()))
                return;
            auto* declared = static_cast<AbstractInterface*>(found);
            if (workingOut_.count(declared) != 0)
                return;  // a cycle: workOut marks it
            if (auto kept = kept_.find(declared); kept == kept_.end() || !standing(kept->second))
                pending = declared;
        });
        if (pending != nullptr) {
            workingOut_.insert(pending);
            work.push_back(pending);
            continue;
        }
        Names names = workOut(current);
        auto [entry, added] = kept_.insert_or_assign(current, names);
        ++workedOut_;
        workedOutAgain_ += !added;
        workingOut_.erase(current);
        work.pop_back();
    }
    recentType_ = type;
    recent_ = &kept_.find(type)->second;
    return *recent_;
}

bool InheritedNames::mayOffer(const Names& names, const Identifier* id, bool types)
{
    if (id == nullptr)
        return false;  // nothing bears no name: the walks offer nothing
    if (names.irregular || holdsName(names, id))
        return true;
    // The class files answer as their walks would: their members (read now if not yet), and with types a
    // member type beside one of them or one of their class-file super types.
    for (uint32_t cell = names.classFiles; cell != 0; cell = classFiles_[cell - 1].next) {
        UserType* type = classFiles_[cell - 1].type;
        FindFirst probe;
        type->lookup(id, probe);
        if (probe.done())
            return true;
        if (types && id->namesMemberType() && LocalClass::classFileMemberType(type, id) != nullptr)
            return true;
    }
    return false;
}

bool InheritedNames::mayInheritAsked(AbstractInterface* type, const Identifier* id, bool types)
{
    if (type == nullptr || !isSource(type->getCode()))
        return true;
    const Names& names = inheritedBy(type);
    return !names.sources || mayOffer(names, id, types);
}

bool InheritedNames::stackMayInherit(size_t innermost, const Identifier* id, bool types)
{
    if (innermost >= stack_.size())
        return true;
    if (levels_.size() < stack_.size())
        levels_.resize(stack_.size());
    // Each prefix is the one before with what its innermost type inherits; they stand while the types below
    // them stay on the stack (every type they read that is open lies below).
    for (; levelsKept_ <= innermost; ++levelsKept_) {
        Names level = levelsKept_ > 0 ? levels_[levelsKept_ - 1] : Names{};
        AbstractInterface* type = stack_[levelsKept_].type;
        if (type != nullptr && isSource(type->getCode()))
            merge(level, inheritedBy(type));
        else
            level.irregular = true;
        levels_[levelsKept_] = level;
    }
    return mayOffer(levels_[innermost], id, types);
}
