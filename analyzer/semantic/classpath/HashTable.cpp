// The 32-bit key hash shared by every HashTable instance.
#include "HashTable.h"

namespace {

// Computes a key's 32-bit hash one byte at a time from a table of 256 words, built at first use
// and shared by both overloads. They give equal results for equal bytes and differ only in how
// they find the key's end.
struct HashTableWords {
    uint32_t word[256];
    HashTableWords()
    {
        word[0] = 0;
        uint32_t v = 0x04C11DB7u;
        for (int i = 0; i < 8; ++i) {
            int step = 1 << i;
            // Each round doubles the filled part: with step 4, words 4 to 7 come from words 0 to
            // 3.
            for (int j = 0; j < step; ++j)
                word[step + j] = word[j] ^ v;
            v <<= 1;
            if (v & 0x80000000u)
                v ^= 0x04C11DB7u;
        }
    }
};

const HashTableWords& hashTableWords()
{
    static const HashTableWords table;
    return table;
}

}  // namespace

uint32_t hashTableKeyHash(const char* key)
{
    const uint32_t* t = hashTableWords().word;
    uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(key); *p; ++p)
        h = (h << 8) ^ t[((h >> 24) ^ *p) & 0xFFu];
    return h;
}

uint32_t hashTableKeyHash(const char* key, size_t length)
{
    const uint32_t* t = hashTableWords().word;
    uint32_t h = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(key);
    for (size_t i = 0; i < length; ++i)
        h = (h << 8) ^ t[((h >> 24) ^ p[i]) & 0xFFu];
    return h;
}
