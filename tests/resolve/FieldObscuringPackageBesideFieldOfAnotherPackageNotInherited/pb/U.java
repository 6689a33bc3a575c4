package pb;
// The field pa (declared below) obscures the package pa: pa.x is a field of pa.B, I's (A's is of package access).
public class U {
    int f() { return pa.x; } // binds: FieldDecl x @3 in=I
    pa.B pa = new pa.B();
}
