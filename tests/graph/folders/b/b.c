/* Defines one function that takes no arguments and returns 2. */
int b(void) { return 2; }
