// A chain of classes below Near: one implements K, one declares a field w nearer than Top's.
package p;

class M10 extends Near {
}

class M9 extends M10 {
}

class M8 extends M9 {
    public D w;
}

class M7 extends M8 {
}

class M6 extends M7 {
}

class M5 extends M6 implements K {
}

class M4 extends M5 {
}

class M3 extends M4 {
}

class M2 extends M3 {
}

class M1 extends M2 {
}
