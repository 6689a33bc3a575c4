/* Defines one function that takes no arguments and returns 1. */
int a(void) { return 1; }
