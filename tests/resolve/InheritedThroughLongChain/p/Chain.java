// Classes between the top and the bottom: one declares a method named like a field above it, one names an
// interface, two hide what the top declares.
package p;

class B1 extends B0 {}
class B2 extends B1 { int v0() { return 2; } }
class B3 extends B2 implements I {}
class B4 extends B3 {}
class B5 extends B4 { public class Inner { public int w() { return 5; } } }
class B6 extends B5 {}
class B7 extends B6 {}
class B8 extends B7 {}
class B9 extends B8 {}
class B10 extends B9 { public int h; }
class B11 extends B10 {}
class B12 extends B11 {}
class B13 extends B12 {}
class B14 extends B13 {}
class B15 extends B14 {}
class B16 extends B15 {}
class B17 extends B16 {}
class B18 extends B17 {}
class B19 extends B18 {}
