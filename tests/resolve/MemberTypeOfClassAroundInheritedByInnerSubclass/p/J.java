package p;
class J { int j() { return 2; } }
