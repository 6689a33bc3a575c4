package p;
class K { int m() { return 1; } }
