// mixedAddress: an address spread over all 64 bits, for tries and tables keyed by the addresses of interned
// names and nodes.
#pragma once

#include <cstdint>

// A bijection of the address (xor-shifts and odd multipliers): distinct addresses differ in some bit, and
// the bits are spread evenly whatever the addresses have in common (their alignment, their arena).
inline uint64_t mixedAddress(const void* address)
{
    uint64_t x = reinterpret_cast<uintptr_t>(address);
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9u;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebu;
    x ^= x >> 31;
    return x;
}
