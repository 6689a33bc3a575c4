// HashTable<T>: string-keyed chained hash table behind the archive directories, the archive cache and
// the timing log's timers. The hash keeps its 32-bit arithmetic because it fixes the order of scans.
#pragma once

#include <cstdint>
#include <cstring>

// The table owns its nodes and their key copies, never the values.
template <typename T>
struct TableNode {
    char* key;
    T value;
    TableNode* next;

    TableNode(const char* k, const T& v, TableNode* n) : key(nullptr), value(v), next(n) {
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

template <typename T>
class HashTable {
public:
    HashTable() { initTable(); }
    ~HashTable() { deleteTable(); }
    HashTable(const HashTable&) = delete;
    HashTable& operator=(const HashTable&) = delete;

    void initTable() {
        buckets = new TableNode<T>*[size]();
        count = 0;
    }

    int hash(const char* key) const { return static_cast<int>(hashTableKeyHash(key) % static_cast<uint32_t>(size)); }

    bool get(const char* key, T& out) const {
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

    void insert(TableNode<T>* node) {
        int bucket = hash(node->key);
        node->next = buckets[bucket];
        buckets[bucket] = node;
        ++count;
        if (static_cast<float>(count) / static_cast<float>(size) > loadFactor)
            rehash(size * 2);
    }

    void rehash(int newSize) {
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
    int getAll(T* out, int max) const {
        int written = 0;
        for (int i = 0; i < size && written < max; ++i)
            for (TableNode<T>* node = buckets[i]; node && written < max; node = node->next)
                out[written++] = node->value;
        return written;
    }

    void deleteBucket(TableNode<T>* node) {
        while (node) {
            TableNode<T>* next = node->next;
            delete node;
            node = next;
        }
    }

    void deleteTable() {
        if (!buckets)
            return;
        for (int i = 0; i < size; ++i)
            deleteBucket(buckets[i]);
        delete[] buckets;
        buckets = nullptr;
        count = 0;
    }

    void reset() {
        deleteTable();
        size = initialSize;
        initTable();
    }

    int getCount() const { return count; }
    int getSize() const { return size; }

private:
    TableNode<T>** buckets = nullptr;
    int initialSize = 15;
    int size = 15;
    float loadFactor = 0.8f;
    int count = 0;
};
