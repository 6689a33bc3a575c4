package p;
class J { int m() { return 2; } }
