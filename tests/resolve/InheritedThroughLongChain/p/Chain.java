// Classes between the top and the bottom: one declares a method named like a field above it, one names an
// interface (whose method the classes below leave abstract), two hide what the top declares.
package p;

class B1 extends B0 {}
class B2 extends B1 { int v0() { return 2; } }
abstract class B3 extends B2 implements I {}
abstract class B4 extends B3 {}
abstract class B5 extends B4 { public class Inner { public int w() { return 5; } } }
abstract class B6 extends B5 {}
abstract class B7 extends B6 {}
abstract class B8 extends B7 {}
abstract class B9 extends B8 {}
abstract class B10 extends B9 { public int h; }
abstract class B11 extends B10 {}
abstract class B12 extends B11 {}
abstract class B13 extends B12 {}
abstract class B14 extends B13 {}
abstract class B15 extends B14 {}
abstract class B16 extends B15 {}
abstract class B17 extends B16 {}
abstract class B18 extends B17 {}
abstract class B19 extends B18 {}
