// The generic option table: the option names every tool of the options library accepts without
// registering them, each with the flags that say how and when its value is delivered.
#pragma once

#include <cstddef>
#include <cstdint>

// One option name (canonical form) and its flag bits.
struct vistrel_option {
    const char* name;
    uint32_t flags;
};

// Flag bits of vistrel_option.
enum : uint32_t {
    VISTREL_OPT_CANONICAL = 1,  // the value is put in canonical form before delivery
    VISTREL_OPT_COMPILE = 2,    // compile-time option (delivered from old-style files)
    VISTREL_OPT_RUNTIME = 4,    // run-time option
    VISTREL_OPT_TAGGED = 8,     // old-style files: the value may begin with a <tag>
};

// The fixed table, searched linearly; option_list_size rows.
extern const vistrel_option option_list[];
extern const size_t option_list_size;

// The first row whose name equals the canonical name exactly, or null.
const vistrel_option* find_generic_option(const char* canonicalName);
