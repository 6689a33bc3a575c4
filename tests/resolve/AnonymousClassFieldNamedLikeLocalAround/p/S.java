package p;
class S { int length() { return 3; } int z; }
