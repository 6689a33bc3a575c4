// NodeData: a side table that gives every syntax-tree node one value, zero until set. The resolver keeps
// its per-declaration progress here instead of in the nodes. Keyed by node address in a hash map, so it
// works for any address width.
#pragma once

#include <cstddef>
#include <unordered_map>

class Node;

template <typename T>
class NodeData {
public:
    NodeData() = default;
    NodeData(const NodeData&) = delete;
    NodeData& operator=(const NodeData&) = delete;

    // The node's entry, created zero on first use. The reference stays valid while the table lives
    // (entries of a node-based map do not move when it grows).
    T& associate(const Node* node) { return entries_[node]; }
    // The node's value without creating an entry; zero when none was set.
    T get(const Node* node) const {
        auto found = entries_.find(node);
        return found == entries_.end() ? T() : found->second;
    }
    std::size_t size() const { return entries_.size(); }

private:
    std::unordered_map<const Node*, T> entries_;
};
