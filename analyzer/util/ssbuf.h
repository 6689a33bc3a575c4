// A growable text buffer and a small printf-style formatter (%c %d %s %u %x with flags - + # 0, width,
// precision and * arguments) that bounds its output first, so the buffer grows at most once per call.
#pragma once

struct ssbuf {
    char* start;    // text storage (system allocator); null while the buffer has none
    char* cur;      // write position; a NUL stands here after every completed append
    int capacity;   // bytes of storage
    int increment;  // least growth step
    int failed;     // 1 once growing failed: every later append is refused
};

ssbuf* ssbuf_create();                               // ends the program when there is no memory
ssbuf* ssbuf_create_ex(int initial, int increment);  // null when there is no memory
void ssbuf_destroy(ssbuf* b);
void ssbuf_reset(ssbuf* b);
int ssbuf_length(ssbuf* b);
// Appends the formatted text; 1 on success, 0 when the buffer has failed. Integer conversions take an int
// argument, or a long with the size letter l (%ld, %lu, %lx).
int ssprintf(ssbuf* b, const char* fmt, ...);
void ssputch(ssbuf* b, char c);
void stretch_ssbuf(ssbuf* b, int n);
