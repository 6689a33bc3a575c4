// u_IdentityTable: the identity table of one object reader or writer (identity word <-> object), and the
// process-wide index of the tables that know each object, through which a destroyed object leaves every
// table at once. So a writer never takes a new object at a freed address for the old one (it is sent
// whole), and a reader never hands out a freed object for a later reference to it (the read fails).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

class u_Object;

class u_IdentityTable {
public:
    // A reader's table remembers the words of destroyed objects, so that a later reference to one can be
    // told from a word never seen.
    enum Side { READER, WRITER };
    explicit u_IdentityTable(Side side) : _side(side) { }
    // Forgets every entry; the objects themselves stay alive.
    ~u_IdentityTable();
    u_IdentityTable(const u_IdentityTable&) = delete;
    u_IdentityTable& operator=(const u_IdentityTable&) = delete;

    // The object recorded for word, or null; then *destroyed tells whether the object recorded for it was
    // destroyed since.
    u_Object* objectOf(uint32_t word, bool* destroyed) const;
    // The word recorded for object, or 0.
    uint32_t wordOf(const u_Object* object) const;
    void add(uint32_t word, u_Object* object);
    // The number of words that name a live object.
    size_t size() const;

    // Called by ~u_Object: the object leaves every table that knows it. Safe from any thread.
    static void objectDestroyed(const u_Object* object);

private:
    friend struct IdentityIndex;
    void forget(const u_Object* object);

    const Side _side;
    std::unordered_map<uint32_t, u_Object*> _objects;
    // A reader may know one object under several words (interned strings read twice).
    std::unordered_multimap<const u_Object*, uint32_t> _words;
    std::unordered_set<uint32_t> _destroyed;
};
