// Process-wide heap set-up for the analyser's programs: the heap the analysis allocates from is backed by
// large pages where the system offers them, which saves most of the page faults of building and
// resolving the trees of a large code base.
#pragma once

// Call once, at the start of main, before other threads exist. Does nothing under AddressSanitizer (it
// has its own allocator) or where the system refuses.
void useLargeHeapPages();
