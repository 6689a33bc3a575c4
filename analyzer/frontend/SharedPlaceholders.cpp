// The tables of shared placeholders: open addressing on the identifier's address, one table per kind,
// whose slots hold the nodes themselves (a node carries its name, so a slot needs no key of its own).
#include "SharedPlaceholders.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "ExprNode.h"
#include "Identifier.h"
#include "NodeList.h"
#include "ParseTreeComponent.h"

namespace {

template <typename Placeholder> class PlaceholderTable {
public:
    // The name's node, made and entered on first request.
    Placeholder* get(const Identifier* name)
    {
        if (slots_ == nullptr)
            resize(InitialBits);
        std::size_t at = find(name);
        if (slots_[at] == nullptr) {
            if ((count_ + 1) * 2 > capacity()) {
                resize(bits_ + 1);
                at = find(name);
            }
            slots_[at] = new Placeholder(name);
            ++count_;
        }
        return slots_[at];
    }
    // The name's node; null when the name has none.
    Placeholder* lookup(const Identifier* name) const { return slots_ == nullptr ? nullptr : slots_[find(name)]; }
    // Forgets every node (the arena or the identifiers they name are gone). A table grown past its first
    // size is given up, so that a long run's table does not outlive it.
    void clear()
    {
        if (bits_ > InitialBits)
            slots_.reset();
        else if (slots_ != nullptr)
            std::fill(slots_.get(), slots_.get() + capacity(), nullptr);
        count_ = 0;
    }
    std::size_t size() const { return count_; }

private:
    static constexpr unsigned InitialBits = 10;

    std::size_t capacity() const { return std::size_t{1} << bits_; }
    std::size_t slotOf(const Identifier* name) const
    {
        auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(name));
        return static_cast<std::size_t>(((bits >> 3) * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
    }
    // The slot holding the name's node, else the free slot where it would go.
    std::size_t find(const Identifier* name) const
    {
        std::size_t mask = capacity() - 1;
        for (std::size_t at = slotOf(name);; at = (at + 1) & mask)
            if (slots_[at] == nullptr || slots_[at]->identifier() == name)
                return at;
    }
    void resize(unsigned bits)
    {
        std::unique_ptr<Placeholder*[]> old = std::move(slots_);
        std::size_t oldCapacity = old != nullptr ? capacity() : 0;
        bits_ = bits;
        slots_.reset(new Placeholder*[capacity()]());
        for (std::size_t i = 0; i < oldCapacity; ++i)
            if (old[i] != nullptr)
                slots_[find(old[i]->identifier())] = old[i];
    }

    std::unique_ptr<Placeholder*[]> slots_;
    unsigned bits_ = InitialBits;
    std::size_t count_ = 0;
};

struct Tables {
    PlaceholderTable<UnresolvedFieldDecl> fields;
    PlaceholderTable<UnresolvedFunctionDecl> functions;
    unsigned arenaGeneration = 0;
    unsigned identifierGeneration = 0;

    // The tables, emptied first when the arena or the identifier dictionary was released since their
    // last use.
    Tables& current()
    {
        unsigned arena = ParseTreeComponent::generation();
        unsigned identifiers = Identifier::id_dictionary().generation();
        if (arena != arenaGeneration || identifiers != identifierGeneration) {
            fields.clear();
            functions.clear();
            arenaGeneration = arena;
            identifierGeneration = identifiers;
        }
        return *this;
    }
};

// Built on first use and never destroyed, like the arena whose nodes it holds.
Tables& tables()
{
    static Tables* tables = new Tables();
    return tables->current();
}

}  // namespace

UnresolvedFieldDecl* SharedPlaceholders::field(const Identifier* name)
{
    if (name == nullptr)
        return new UnresolvedFieldDecl(nullptr);
    return tables().fields.get(name);
}

UnresolvedFunctionDecl* SharedPlaceholders::function(const Identifier* name)
{
    if (name == nullptr)
        return new UnresolvedFunctionDecl(nullptr);
    return tables().functions.get(name);
}

bool SharedPlaceholders::isShared(const Node* node)
{
    if (node == nullptr)
        return false;
    switch (node->getCode()) {
    case NodeCode::UnresolvedFieldDecl: {
        const Identifier* name = static_cast<const UnresolvedFieldDecl*>(node)->identifier();
        return name != nullptr && tables().fields.lookup(name) == node;
    }
    case NodeCode::UnresolvedFunctionDecl: {
        const Identifier* name = static_cast<const UnresolvedFunctionDecl*>(node)->identifier();
        return name != nullptr && tables().functions.lookup(name) == node;
    }
    default: return false;
    }
}

Node* SharedPlaceholders::ownCopy(Node* node)
{
    if (!isShared(node))
        return node;
    if (node->getCode() == NodeCode::UnresolvedFieldDecl)
        return new UnresolvedFieldDecl(node->getId());
    return new UnresolvedFunctionDecl(node->getId());
}

Node* SharedPlaceholders::ownNames(Node* expression, const std::unordered_set<const Node*>* settled)
{
    // An explicit stack: operator chains such as long concatenations nest deeper than the native stack.
    std::vector<Node*> pending;
    auto own = [&pending](Node* child) -> Node* {
        if (child == nullptr)
            return nullptr;
        int code = child->getCode();
        if (code == NodeCode::UnresolvedFieldDecl || code == NodeCode::UnresolvedFunctionDecl)
            return ownCopy(child);
        pending.push_back(child);
        return child;
    };
    Node* root = own(expression);
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (settled != nullptr && settled->count(node) != 0)
            continue;
        if (node->isA(BinaryExprMeta)) {
            auto* binary = static_cast<BinaryExprNode*>(node);
            binary->setOp1(own(binary->getOp1()));
            binary->setOp2(own(binary->getOp2()));
        } else if (node->isA(UnaryExprMeta)) {
            auto* unary = static_cast<UnaryExprNode*>(node);
            unary->setOp(own(unary->getOp()));
            if (node->getCode() == NodeCode::NewExpr)
                static_cast<NewExpr*>(node)->setInitial(own(static_cast<NewExpr*>(node)->getInitial()));
        } else if (node->getCode() == NodeCode::CondExpr) {
            auto* conditional = static_cast<CondExpr*>(node);
            conditional->setCond(own(conditional->getCond()));
            conditional->setThen(own(conditional->getThen()));
            conditional->setElse(own(conditional->getElse()));
        } else if (node->getCode() == NodeCode::NodeList) {
            for (auto* cell = static_cast<NodeList*>(node); cell != nullptr; cell = cell->getNext())
                cell->setValue(own(cell->getValue()));
        } else if (node->getCode() == NodeCode::InitializerList) {
            for (auto* cell = static_cast<InitializerList*>(node); cell != nullptr; cell = cell->getNext())
                cell->setValue(own(cell->getValue()));
        }
    }
    return root;
}

std::size_t SharedPlaceholders::count()
{
    Tables& current = tables();
    return current.fields.size() + current.functions.size();
}
