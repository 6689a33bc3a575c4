package p;

// The qualifier of a super class constructor call is any primary expression: it is resolved as an
// expression, and the call binds to the super class's constructor that its arguments choose.
class Q extends Outer {
    Outer other;

    Outer make() { return this; }

    class Sub extends Outer.Inner {
        Sub() { Q.this.super(1); } // binds: ThisDecl Q // binds: ExplicitConstructorDecl Inner @7 in=Inner
        Sub(String s) { Q.this.other.super(s); } // binds: FieldDecl other @6 in=Q // binds: ExplicitConstructorDecl Inner @8 in=Inner
        Sub(long l) { make().super("x"); } // binds: NamedFunctionDecl make @8 in=Q // binds: ExplicitConstructorDecl Inner @8 in=Inner
        Sub(char c) { (Q.this).super(2); } // binds: ThisDecl Q // binds: ExplicitConstructorDecl Inner @7 in=Inner
        Sub(Outer[] a) { a[0].super(3); } // binds: ParmDecl a @15 // binds: ExplicitConstructorDecl Inner @7 in=Inner
        Sub(byte b) { new Outer().next().super("y"); } // binds: NamedFunctionDecl next @4 in=Outer // binds: ExplicitConstructorDecl Inner @8 in=Inner
        Sub(Outer o, int n) { o.super(n); } // binds: ParmDecl o @17 // binds: ExplicitConstructorDecl Inner @7 in=Inner
        Sub(double d) { new Outer().super("z"); } // binds: ExplicitConstructorDecl Inner @8 in=Inner
        Sub(float f) { other.super(4); } // binds: FieldDecl other @6 in=Q // binds: ExplicitConstructorDecl Inner @7 in=Inner
    }
}
