// Linked into every test program of the sanitizer build: LeakSanitizer reads the project's one suppression
// file, whose entries are what the design keeps for the life of the process.
extern "C" const char* __lsan_default_options() { return "suppressions=" BM_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
