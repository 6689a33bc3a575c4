// The chained hash table t_table: fixed bucket count, new entries at the chain head, text or pointer keys.
#include "u_Table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "u_Error.h"

struct t_table_node {
    const void* key;
    void* value;
    t_table_node* next;
    // Null for the head of a chain. Deletion uses it to unlink a node; searches and cursors follow
    // next only.
    t_table_node* previous;
};

struct t_table {
    t_table_hash hash;
    t_table_equal equal;
    std::size_t buckets;
    t_table_node** heads;
};

namespace {

// The last successful lookup of this thread, for _u_table_lookup_next.
struct LastLookup {
    // Holds the caller's key pointer, not a copy, so that key must still be valid when
    // _u_table_lookup_next compares with it. Being per thread, the record is not disturbed by
    // lookups elsewhere.
    t_table* table = nullptr;
    t_table_node* node = nullptr;
    const void* key = nullptr;
};
thread_local LastLookup lastLookup;

std::size_t bucketOf(const t_table* table, const void* key)
{
    // The second modulo keeps the index in range even if a supplied hash function ignores the
    // bucket count.
    return table->hash(key, table->buckets) % table->buckets;
}

t_table_node* findFrom(const t_table* table, t_table_node* node, const void* key)
{
    for (; node; node = node->next) {
        if (table->equal(node->key, key))
            return node;
    }
    return nullptr;
}

}  // namespace

std::uint32_t _u_text_hash(const char* text)
{
    std::uint32_t h = 0;
    // The cast to signed char gives the same hash whether plain char is signed or not, and the
    // unsigned sum wraps without signed overflow. A null text hashes to 0 like an empty one.
    for (const char* p = text; p && *p; ++p)
        h = 31u * h + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*p)));
    return h;
}

std::uint32_t _u_table_text_bucket(const void* key, std::size_t buckets)
{
    return static_cast<std::uint32_t>(_u_text_hash(static_cast<const char*>(key)) % buckets);
}

bool _u_table_text_equal(const void* a, const void* b)
{
    // Null equals only null. A null and an empty text share a bucket but stay different keys.
    return a == b || (a && b && std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b)) == 0);
}

std::uint32_t _u_table_pointer_bucket(const void* key, std::size_t buckets)
{
    // Addresses that differ only above the low 32 bits share a bucket; they stay distinct keys
    // because the equality function compares whole pointers.
    auto low = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(key));
    return static_cast<std::uint32_t>(low % buckets);
}

bool _u_table_pointer_equal(const void* a, const void* b) { return a == b; }

t_table* _u_table_malloc(t_table_hash hash, t_table_equal equal, std::size_t buckets)
{
    // bucketOf divides by the bucket count, so it must not be 0.
    if (buckets == 0)
        buckets = 1;
    auto* table = static_cast<t_table*>(std::calloc(1, sizeof(t_table)));
    auto* heads = static_cast<t_table_node**>(std::calloc(buckets, sizeof(t_table_node*)));
    // Both allocations are checked together; std::free accepts null, so whichever one succeeded is
    // released.
    if (!table || !heads) {
        std::free(table);
        std::free(heads);
        throw std::bad_alloc();
    }
    table->hash = hash ? hash : _u_table_text_bucket;
    table->equal = equal ? equal : _u_table_text_equal;
    table->buckets = buckets;
    table->heads = heads;
    return table;
}

t_table* _u_table_pointer_malloc() { return _u_table_malloc(_u_table_pointer_bucket, _u_table_pointer_equal, 101); }

void _u_table_install(t_table* table, const void* key, void* value)
{
    if (!table)
        return;
    std::size_t bucket = bucketOf(table, key);
    // An equal key only gets a new value. The node keeps its first key pointer, so that first key
    // must stay valid, not the one passed now.
    if (t_table_node* node = findFrom(table, table->heads[bucket], key)) {
        node->value = value;
        return;
    }
    // The zeroed block leaves previous null, which marks the new node as the head.
    auto* node = static_cast<t_table_node*>(std::calloc(1, sizeof(t_table_node)));
    if (!node)
        throw std::bad_alloc();
    node->key = key;
    node->value = value;
    // The node is complete before it is published as the head, so an unlocked reader sees either the old
    // chain or the new one.
    t_table_node* oldHead = table->heads[bucket];
    node->next = oldHead;
    __atomic_store_n(&table->heads[bucket], node, __ATOMIC_RELEASE);
    // Done after publishing, which does not disturb unlocked readers because they follow next
    // only. Writers do depend on previous and on a stable head, so two of them must not work on
    // one table at once.
    if (oldHead)
        oldHead->previous = node;
}

void* _u_table_lookup(t_table* table, const void* key)
{
    if (!table)
        return nullptr;
    // The head is read with acquire order: the string table is searched without its lock first.
    t_table_node* head = __atomic_load_n(&table->heads[bucketOf(table, key)], __ATOMIC_ACQUIRE);
    t_table_node* node = findFrom(table, head, key);
    // A failed lookup leaves the previous record in place for _u_table_lookup_next. A null result
    // can also mean that the key is stored with a null value.
    if (!node)
        return nullptr;
    lastLookup = {table, node, key};
    return node->value;
}

void* _u_table_lookup_next(t_table* table)
{
    // Continues only if the last successful lookup was in this same table. The search starts
    // behind the recorded node and moves the record on, so repeated calls walk through further
    // matches.
    if (!table || lastLookup.table != table || !lastLookup.node)
        return nullptr;
    t_table_node* node = findFrom(table, lastLookup.node->next, lastLookup.key);
    if (!node)
        return nullptr;
    lastLookup.node = node;
    return node->value;
}

void _u_table_delete(t_table* table, const void* key)
{
    if (!table) {
        std::fprintf(stderr, "_u_table_delete (%s): no such entry\n", static_cast<const char*>(key));
        _u_trap();
        return;
    }
    std::size_t bucket = bucketOf(table, key);
    t_table_node* node = table->heads[bucket];
    while (node) {
        // Read before the node may be freed. The loop goes on after a match, so every node with an
        // equal key is removed; without a match nothing changes.
        t_table_node* next = node->next;
        if (table->equal(node->key, key)) {
            if (node->previous)
                node->previous->next = next;
            else
                table->heads[bucket] = next;
            if (next)
                next->previous = node->previous;
            // The record would otherwise point to freed memory, and _u_table_lookup_next would
            // read its next pointer.
            if (lastLookup.node == node)
                lastLookup = {};
            std::free(node);
        }
        node = next;
    }
}

t_table_cursor* _u_table_first(t_table* table)
{
    // The cursor starts before the first entry, and the first step moves onto it. The caller
    // releases it with _u_table_free_cursor.
    auto* cursor = new t_table_cursor;
    cursor->table = table;
    return cursor;
}

static t_table_node* advance(t_table_cursor* cursor)
{
    t_table* table = cursor->table;
    if (!table)
        return nullptr;
    // The cursor keeps the node it returned last and reads its next pointer on the following call,
    // so that node must not be deleted in between. Entries added at the head of a chain already
    // entered are not visited.
    if (!cursor->started) {
        cursor->started = true;
        cursor->bucket = 0;
        cursor->node = nullptr;
    } else if (cursor->node) {
        cursor->node = cursor->node->next;
        if (cursor->node)
            return cursor->node;
        ++cursor->bucket;
    }
    // After the last bucket the index stays equal to the bucket count and node is null, so further
    // calls keep returning null.
    while (cursor->bucket < table->buckets) {
        if (table->heads[cursor->bucket]) {
            cursor->node = table->heads[cursor->bucket];
            return cursor->node;
        }
        ++cursor->bucket;
    }
    cursor->node = nullptr;
    return nullptr;
}

void* _u_table_next(t_table_cursor* cursor, bool* found)
{
    t_table_node* node = cursor ? advance(cursor) : nullptr;
    // The flag separates a stored null value from the end of the table, which the returned value
    // alone cannot do.
    if (found)
        *found = node != nullptr;
    return node ? node->value : nullptr;
}

const void* _u_table_next_name(t_table_cursor* cursor)
{
    t_table_node* node = cursor ? advance(cursor) : nullptr;
    // There is no flag here, so a null key looks the same as the end.
    return node ? node->key : nullptr;
}

void _u_table_free_cursor(t_table_cursor* cursor) { delete cursor; }

void _u_table_clean(t_table* table)
{
    if (!table)
        return;
    for (std::size_t i = 0; i < table->buckets; ++i)
        table->heads[i] = nullptr;
}

void _u_table_free(t_table* table)
{
    if (!table)
        return;
    for (std::size_t i = 0; i < table->buckets; ++i) {
        for (t_table_node* node = table->heads[i]; node;) {
            // Saved before the node is freed. Keys and values are left alone, as they belong to
            // the caller.
            t_table_node* next = node->next;
            std::free(node);
            node = next;
        }
    }
    // A later table could be given the same address, and a stale record would then pass the check
    // in _u_table_lookup_next.
    if (lastLookup.table == table)
        lastLookup = {};
    std::free(table->heads);
    std::free(table);
}

void _u_table_show(t_table* table, const char* (*keyText)(const void* key))
{
    if (!table)
        return;
    std::size_t total = 0, maxEntries = 0, minEntries = 100000;
    for (std::size_t i = 0; i < table->buckets; ++i) {
        // Empty buckets are skipped, so the minimum covers only buckets in use; with none in use
        // it is printed as 100000.
        if (!table->heads[i])
            continue;
        std::printf("%2zu:", i);
        std::size_t length = 0;
        for (t_table_node* node = table->heads[i]; node; node = node->next, ++length) {
            // Without keyText a key is printed as text only if the table compares keys as text;
            // other keys are shown as addresses, since they need not point to characters.
            if (keyText || table->equal == _u_table_text_equal) {
                const char* key = keyText ? keyText(node->key) : static_cast<const char*>(node->key);
                std::printf(" %s", key ? key : "(null)");
            } else {
                std::printf(" 0x%jx", static_cast<std::uintmax_t>(reinterpret_cast<std::uintptr_t>(node->key)));
            }
            // The value is printed as a number cut to int, which suits tables that store small
            // integers in the pointer itself.
            std::printf(" = %d", static_cast<int>(reinterpret_cast<std::intptr_t>(node->value)));
        }
        std::printf(".\n");
        total += length;
        maxEntries = length > maxEntries ? length : maxEntries;
        minEntries = length < minEntries ? length : minEntries;
    }
    std::printf("total_num_entries = %zu\n", total);
    std::printf("max_num_entries = %zu\n", maxEntries);
    std::printf("min_num_entries = %zu\n", minEntries);
}

std::size_t _u_table_buckets(const t_table* table) { return table ? table->buckets : 0; }

// Judged by the equality function alone, so a table with its own hash but text equality also
// counts as text keyed.
bool _u_table_is_text_keyed(const t_table* table) { return table && table->equal == _u_table_text_equal; }
