// MemberTable: per type and name, the field and the member type a class or interface has, its own or
// inherited, worked out once from its super types' answers.
#include "MemberTable.h"

#include "AbstractInterface.h"
#include "DeclNode.h"
#include "Identifier.h"
#include "LookupClient.h"
#include "NodeCodes.h"
#include "NodeList.h"
#include "RemoteUserType.h"
#include "UserType.h"

#include <vector>

namespace {

// The type a ScopedType stands for (through any chain of them); null when it stands for none yet. With
// supertype, the names passed are marked as names in a class header, whose binding changes the table.
UserType* unwrap(UserType* type, bool supertype = false)
{
    for (int depth = 0; type != nullptr && type->getCode() == NodeCode::ScopedType && depth < 64; ++depth) {
        if (supertype)
            static_cast<ScopedType*>(type)->markSupertypeName();
        type = static_cast<ScopedType*>(type)->getSpecificType();
    }
    return type != nullptr && type->getCode() == NodeCode::ScopedType ? nullptr : type;
}

bool isSource(const UserType* type)
{
    int code = type->getCode();
    return code == NodeCode::LocalClass || code == NodeCode::LocalInterface;
}

// Keeps the first member class or interface.
class FindMemberType : public FindFirst {
public:
    bool _look(Node* candidate) override
    {
        int code = candidate != nullptr ? candidate->getCode() : -1;
        return (code == NodeCode::LocalClass || code == NodeCode::LocalInterface) && keep(candidate);
    }
    bool takesFields() const override { return false; }
};

// A member found in a super class is inherited unless it is a private field.
bool inheritedFromSuperClass(Node* member)
{
    return member->getCode() != NodeCode::FieldDecl ||
           !static_cast<FieldDecl*>(member)->hasModifier(JavaModifiers::PRIVATE);
}

}  // namespace

FieldDecl* MemberTable::field(UserType* type, const Identifier* id)
{
    // Most names asked are type names that no field bears: no answer is worked out nor kept for them.
    if (id != nullptr && !id->namesField() && hierarchyRead(type))
        return nullptr;
    Node* found = answer(type, id, FieldKind);
    return found != nullptr && found->getCode() == NodeCode::FieldDecl ? static_cast<FieldDecl*>(found) : nullptr;
}

Node* MemberTable::memberType(UserType* type, const Identifier* id) { return answer(type, id, TypeKind); }

void MemberTable::checkEpoch()
{
    // Reading a class file only adds members to a class file no answer has met yet (an answer that meets
    // one reads it first), and binding a type name outside the headers read changes no answer: only the
    // other changes drop the table.
    unsigned long epoch = AbstractInterface::membersEpoch();
    if (epoch == epoch_)
        return;
    if (!entries_.empty() || !read_.empty())
        ++drops_;
    entries_.clear();
    read_.clear();
    epoch_ = epoch;
}

Node* MemberTable::ownMember(UserType* type, const Identifier* id, Kind kind)
{
    auto* declaring = static_cast<AbstractInterface*>(type);
    if (kind == FieldKind) {
        FindFieldOnly field;
        declaring->offerNamedMembers(id, field);
        return field.node();
    }
    FindMemberType member;
    declaring->offerNamedMembers(id, member);
    return member.node();
}

Node* MemberTable::classFileAnswer(UserType* type, const Identifier* id, Kind kind)
{
    int code = type->getCode();
    bool classFile = code == NodeCode::RemoteUserType || code == NodeCode::EcmaObjectType;
    if (!classFile)
        return nullptr;  // a type name still unbound has no members
    Key key{type, id, kind};
    if (auto known = entries_.find(key); known != entries_.end())
        return known->second.node;
    unsigned long cut = AbstractInterface::cutLookups();
    Node* found = nullptr;
    if (kind == FieldKind) {
        FindFieldOnly field;
        type->lookup(id, field);  // a class file's lookup walks its own super types
        found = field.node();
    } else {
        FindType member;
        type->lookup(id, member);
        found = member.node();
        int foundCode = found != nullptr ? found->getCode() : -1;
        if (foundCode != NodeCode::LocalClass && foundCode != NodeCode::LocalInterface &&
            foundCode != NodeCode::RemoteUserType && foundCode != NodeCode::EcmaObjectType)
            found = nullptr;
        // A class file's member type is the class file Outer$id; only names some class file's member class
        // has are looked for: most names have none.
        if (found == nullptr && id->namesMemberType())
            found = LocalClass::classFileMemberType(type, id);
    }
    // A walk cut short (too deep, over budget) is not an answer to keep.
    if (AbstractInterface::cutLookups() == cut && AbstractInterface::membersEpoch() == epoch_)
        entries_[key] = Entry{found, false};
    return found;
}

Node* MemberTable::answer(UserType* type, const Identifier* id, Kind kind)
{
    type = unwrap(type);
    if (type == nullptr || id == nullptr)
        return nullptr;
    checkEpoch();
    if (!isSource(type))
        return classFileAnswer(type, id, kind);
    Key top{type, id, kind};
    if (auto known = entries_.find(top); known != entries_.end())
        return known->second.busy ? nullptr : known->second.node;
    // Depth first over the super types that have no answer yet, each worked out once its own super types
    // are: an explicit stack, so that a chain of many thousand classes needs no deep recursion.
    std::vector<UserType*> work{type};
    entries_.emplace(top, Entry{});
    unsigned long epoch = epoch_;
    while (!work.empty()) {
        UserType* current = work.back();
        Node* result = ownMember(current, id, kind);
        UserType* pending = nullptr;
        if (result == nullptr) {
            UserType* super = current->getCode() == NodeCode::LocalClass ? current->getSuper() : nullptr;
            // The super class first, then the interfaces in the order they are named.
            UserTypeList* interfaces = static_cast<AbstractInterface*>(current)->getImplements();
            bool first = true;
            for (UserTypeList* cell = interfaces; result == nullptr && pending == nullptr;) {
                UserType* next = nullptr;
                bool fromSuper = false;
                if (first) {
                    first = false;
                    next = super;
                    fromSuper = true;
                } else if (cell != nullptr) {
                    next = cell->getValue();
                    cell = cell->getNext();
                } else {
                    break;
                }
                next = unwrap(next, true);
                if (next == nullptr || next == current)
                    continue;
                Node* found = nullptr;
                if (!isSource(next)) {
                    found = classFileAnswer(next, id, kind);
                } else if (auto known = entries_.find({next, id, kind}); known == entries_.end()) {
                    pending = next;
                } else if (!known->second.busy) {
                    found = known->second.node;  // a busy one is on a cycle of super types: nothing there
                }
                if (found != nullptr && (!fromSuper || inheritedFromSuperClass(found)))
                    result = found;
            }
        }
        if (pending != nullptr) {
            entries_.emplace(Key{pending, id, kind}, Entry{});
            work.push_back(pending);
            continue;
        }
        work.pop_back();
        auto entry = entries_.find({current, id, kind});
        if (entry != entries_.end())
            entry->second = Entry{result, false};
    }
    auto entry = entries_.find(top);
    Node* found = entry != entries_.end() ? entry->second.node : nullptr;
    // Reading a super type's header may have changed a hierarchy meanwhile: the answer stands for this
    // question, and the table starts again at the next.
    if (AbstractInterface::membersEpoch() != epoch)
        checkEpoch();
    return found;
}

bool MemberTable::hierarchyRead(UserType* type)
{
    type = unwrap(type);
    if (type == nullptr)
        return true;
    checkEpoch();
    if (auto known = read_.find(type); known != read_.end() && known->second)
        return true;
    // Depth first, each type once: a type is read when it is a loaded class file or a source type, and
    // its super types are read. The walk stops at the first class file not loaded (nothing is loaded here).
    struct Frame {
        UserType* type;
        UserType* super;
        UserTypeList* next;  // the interfaces still to look at
        bool superDone;
    };
    std::vector<Frame> work;
    std::vector<const void*> started;
    auto enter = [&](UserType* t) -> bool {
        int code = t->getCode();
        UserType* super = nullptr;
        UserTypeList* interfaces = nullptr;
        if (code == NodeCode::RemoteUserType) {
            ClassFileSource* source = static_cast<RemoteUserType*>(t)->getClassFileDict();
            if (source == nullptr || !source->isLoaded())
                return false;
            super = source->getSuper();
            interfaces = source->getImplements();
        } else if (isSource(t)) {
            super = code == NodeCode::LocalClass ? t->getSuper() : nullptr;
            interfaces = static_cast<AbstractInterface*>(t)->getImplements();
        } else if (code != NodeCode::UnresolvedUserType && code != NodeCode::EcmaObjectType) {
            return false;
        }
        read_.emplace(t, false);
        started.push_back(t);
        work.push_back(Frame{t, super, interfaces, false});
        return true;
    };
    bool read = enter(type);
    while (read && !work.empty()) {
        Frame& frame = work.back();
        UserType* next = nullptr;
        if (!frame.superDone) {
            frame.superDone = true;
            next = frame.super;
        } else if (frame.next != nullptr) {
            next = frame.next->getValue();
            frame.next = frame.next->getNext();
        } else {
            read_[frame.type] = true;
            work.pop_back();
            continue;
        }
        next = unwrap(next, true);
        if (next == nullptr || read_.count(next) != 0)
            continue;  // read, or on the walk (a cycle in broken input)
        read = enter(next);
    }
    if (!read)
        for (const void* t : started)
            if (auto entry = read_.find(t); entry != read_.end() && !entry->second)
                read_.erase(entry);
    return read;
}
