// Process-wide malloc set-up for the analyser's programs: one arena, large blocks kept in the heap, and the
// heap grown in large steps, so that building and resolving the trees of a large code base makes few
// system calls.
#pragma once

// Call once, at the start of main, before other threads exist. Does nothing under AddressSanitizer (it
// has its own allocator).
void configureHeap();
