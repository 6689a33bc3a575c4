package pb;
public class V extends W {
    int f() { return pa.x; } // binds: FieldDecl x @3 in=I
}
