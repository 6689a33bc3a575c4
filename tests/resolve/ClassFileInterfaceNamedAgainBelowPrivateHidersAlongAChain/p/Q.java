package p;
// A class-file interface named at the top of a chain and named again below a class that hides one of its
// constants with a private field: below the chain the constant is the interface's, however long the chain.
class A implements java.io.ObjectStreamConstants { }
class B extends A { private int STREAM_MAGIC; }
class C0 extends B implements java.io.ObjectStreamConstants { }
class C1 extends C0 { }
class C2 extends C1 { }
class C3 extends C2 { }
class C4 extends C3 { }
class C5 extends C4 { }
class C6 extends C5 { }
class C7 extends C6 { }
class C8 extends C7 { }
class C9 extends C8 { }
class C10 extends C9 { }
class C11 extends C10 { }
class H implements java.io.ObjectStreamConstants { private int TC_NULL; }
class D0 extends H implements java.io.ObjectStreamConstants { }
class D1 extends D0 { }
class D2 extends D1 { }
class D3 extends D2 { }
class D4 extends D3 { }
class D5 extends D4 { }
class D6 extends D5 { }
class D7 extends D6 { }
class D8 extends D7 { }
class D9 extends D8 { }
class D10 extends D9 { }
class D11 extends D10 { }
public class Q extends C11 {
    int f() { return STREAM_MAGIC; } // binds: FieldDecl STREAM_MAGIC @-1 : short
    class R extends D11 {
        int g() { return TC_NULL; } // binds: FieldDecl TC_NULL @-1 : byte
    }
}
class U {
    int h(Q q) { return q.STREAM_MAGIC; } // binds: FieldDecl STREAM_MAGIC @-1 : short
    int k(Q.R r) { return r.TC_NULL; } // binds: FieldDecl TC_NULL @-1 : byte
}
