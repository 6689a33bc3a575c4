// HashTable<T>: string-keyed chained hash table behind the archive directories, the archive cache and
// the timing log's timers. The hash keeps its 32-bit arithmetic because it fixes the order of scans.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

// The table owns its nodes and their key copies, never the values.
template <typename T> struct TableNode {
    char* key;
    T value;
    TableNode* next;

    TableNode(const char* k, const T& v, TableNode* n) : key(nullptr), value(v), next(n)
    {
        size_t length = std::strlen(k);
        key = new char[length + 1];
        std::memcpy(key, k, length + 1);
    }
    ~TableNode() { delete[] key; }
    TableNode(const TableNode&) = delete;
    TableNode& operator=(const TableNode&) = delete;
};

// 32-bit hash of a NUL-terminated key, from a CRC-like table whose polynomial feedback tests the
// shifted value (so entries from 32 on differ from the usual CRC-32 table).
uint32_t hashTableKeyHash(const char* key);
// The same hash of length bytes that hold no NUL.
uint32_t hashTableKeyHash(const char* key, size_t length);

template <typename T> class HashTable {
public:
    HashTable() { initTable(); }
    ~HashTable() { deleteTable(); }
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;

    void initTable()
    {
        buckets = new TableNode<T>*[size]();
        count = 0;
    }

    int hash(const char* key) const { return static_cast<int>(hashTableKeyHash(key) % static_cast<uint32_t>(size)); }

    bool get(const char* key, T& out) const
    {
        for (TableNode<T>* node = buckets[hash(key)]; node; node = node->next) {
            if (std::strcmp(node->key, key) == 0) {
                out = node->value;
                return true;
            }
        }
        return false;
    }

    // Nothing tests for an existing key: the newest node of a key is the one found.
    void insert(const char* key, const T& value) { insert(new TableNode<T>(key, value, nullptr)); }

    void insert(TableNode<T>* node)
    {
        int bucket = hash(node->key);
        node->next = buckets[bucket];
        buckets[bucket] = node;
        ++count;
        if (static_cast<float>(count) / static_cast<float>(size) > loadFactor)
            rehash(size * 2);
    }

    void rehash(int newSize)
    {
        TableNode<T>** old = buckets;
        int oldSize = size;
        size = newSize;
        buckets = new TableNode<T>*[size]();
        count = 0;
        for (int i = 0; i < oldSize; ++i) {
            TableNode<T>* node = old[i];
            while (node) {
                TableNode<T>* next = node->next;
                insert(node);
                node = next;
            }
        }
        delete[] old;
    }

    // Values in bucket order, each chain from its head; at most max of them.
    int getAll(T* out, int max) const
    {
        int written = 0;
        for (int i = 0; i < size && written < max; ++i)
            for (TableNode<T>* node = buckets[i]; node && written < max; node = node->next)
                out[written++] = node->value;
        return written;
    }

    void deleteBucket(TableNode<T>* node)
    {
        while (node) {
            TableNode<T>* next = node->next;
            delete node;
            node = next;
        }
    }

    void deleteTable()
    {
        if (!buckets)
            return;
        for (int i = 0; i < size; ++i)
            deleteBucket(buckets[i]);
        delete[] buckets;
        buckets = nullptr;
        count = 0;
    }

    void reset()
    {
        deleteTable();
        size = initialSize;
        initTable();
    }

    int getCount() const { return count; }
    int getSize() const { return size; }

    // The order in which getAll gives back n keys inserted in index order, given their key hashes,
    // without building the table: positions into the inserted sequence. Follows insert and rehash
    // step for step (heads of chains, doubling past the load factor, old buckets walked in order).
    static std::vector<int32_t> scanOrder(const uint32_t* keyHashes, int n)
    {
        int tableSize = initialSize;
        int tableCount = 0;
        std::vector<int32_t> heads(static_cast<size_t>(tableSize), -1);
        std::vector<int32_t> next(static_cast<size_t>(n), -1);
        auto place = [&](int32_t k) {
            size_t bucket = keyHashes[k] % static_cast<uint32_t>(tableSize);
            next[static_cast<size_t>(k)] = heads[bucket];
            heads[bucket] = k;
            ++tableCount;
        };
        for (int32_t k = 0; k < n; ++k) {
            place(k);
            if (static_cast<float>(tableCount) / static_cast<float>(tableSize) > loadFactor) {
                std::vector<int32_t> old(static_cast<size_t>(tableSize * 2), -1);
                old.swap(heads);
                tableSize *= 2;
                tableCount = 0;
                for (int32_t head : old)
                    for (int32_t node = head; node >= 0;) {
                        int32_t following = next[static_cast<size_t>(node)];
                        place(node);  // a rehashed table is at most half full: no growth here
                        node = following;
                    }
            }
        }
        std::vector<int32_t> order;
        order.reserve(static_cast<size_t>(n));
        for (int32_t head : heads)
            for (int32_t node = head; node >= 0; node = next[static_cast<size_t>(node)])
                order.push_back(node);
        return order;
    }

private:
    static constexpr int initialSize = 15;
    static constexpr float loadFactor = 0.8f;
    TableNode<T>** buckets = nullptr;
    int size = initialSize;
    int count = 0;
};
