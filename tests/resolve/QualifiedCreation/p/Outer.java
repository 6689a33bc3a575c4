package p;

// Qualified creation on any primary: the class is the member class of the primary's type, with and
// without a class body.
public class Outer {
    class Inner { Inner(boolean b) { } }
    Outer o;
    Outer[] arr;
    Outer self() { return this; }

    Object a() { return Outer.this.new Inner(true); } // binds: constructor=ExplicitConstructorDecl Inner @6 in=Inner
    Object b() { return o.self().new Inner(true); } // binds: constructor=ExplicitConstructorDecl Inner @6 in=Inner
    Object c() { return (o).new Inner(true); } // binds: constructor=ExplicitConstructorDecl Inner @6 in=Inner
    Object d() { return arr[0].new Inner(true); } // binds: constructor=ExplicitConstructorDecl Inner @6 in=Inner
    Object e() { return self().new Inner(true); } // binds: constructor=ExplicitConstructorDecl Inner @6 in=Inner
    Object f() { return o.new Inner(true) { }; } // binds: LocalClass 1 @16 [final] super=Inner in=Outer
    Object g() { return this.new Inner(true); } // binds: constructor=ExplicitConstructorDecl Inner @6 in=Inner
    Object h() { return new Outer().new Inner(true); } // binds: constructor=ExplicitConstructorDecl Inner @6 in=Inner
    Object i() { return self().new Inner(false) { Object x; }; } // binds: LocalClass 2 @19 [final] super=Inner
}
