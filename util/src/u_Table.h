// t_table: the chained hash table with a fixed bucket count behind the string table and every u_HashTable.
// The table never copies, owns or releases its keys and values.
#pragma once

#include <cstddef>
#include <cstdint>

struct t_table;
struct t_table_node;

// Cursor over a table: buckets from 0 upwards, each chain from its head (most recently added first).
struct t_table_cursor {
    t_table* table = nullptr;
    std::size_t bucket = 0;
    t_table_node* node = nullptr;
    bool started = false;
};

typedef std::uint32_t (*t_table_hash)(const void* key, std::size_t buckets);
typedef bool (*t_table_equal)(const void* a, const void* b);

// The text hash: h = 31 * h + c over the bytes taken as signed chars, wrapping in 32 bits.
std::uint32_t _u_text_hash(const char* text);
std::uint32_t _u_table_text_bucket(const void* key, std::size_t buckets);
bool _u_table_text_equal(const void* a, const void* b);
// Pointer keys: the low 32 bits of the address, modulo the bucket count (in memory only).
std::uint32_t _u_table_pointer_bucket(const void* key, std::size_t buckets);
bool _u_table_pointer_equal(const void* a, const void* b);

// A null hash or equality function selects the text-key function.
t_table* _u_table_malloc(t_table_hash hash, t_table_equal equal, std::size_t buckets);
t_table* _u_table_pointer_malloc();
void _u_table_install(t_table* table, const void* key, void* value);
void* _u_table_lookup(t_table* table, const void* key);
// The next node after the last successful lookup of this thread, in the same chain, with an equal key.
void* _u_table_lookup_next(t_table* table);
void _u_table_delete(t_table* table, const void* key);
t_table_cursor* _u_table_first(t_table* table);
void* _u_table_next(t_table_cursor* cursor, bool* found);
const void* _u_table_next_name(t_table_cursor* cursor);
void _u_table_free_cursor(t_table_cursor* cursor);
void _u_table_free(t_table* table);
void _u_table_clean(t_table* table);
void _u_table_show(t_table* table, const char* (*keyText)(const void* key));
std::size_t _u_table_buckets(const t_table* table);
bool _u_table_is_text_keyed(const t_table* table);
