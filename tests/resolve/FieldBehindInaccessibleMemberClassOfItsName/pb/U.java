package pb;
// K7's member class T is of package access and no field: every T here is the field K5.T.
public class U extends pc.K7 {
    Object r() { return super.T; } // binds: FieldDecl T @3 in=K5
    Object s() { return T; } // binds: FieldDecl T @3 in=K5
    Object t() { return this.T; } // binds: FieldDecl T @3 in=K5
    Object u(pc.K7 q) { return q.T; } // binds: FieldDecl T @3 in=K5
    Object v() { return new pc.K7().T; } // binds: FieldDecl T @3 in=K5
    Object w(U q) { return q.T; } // binds: FieldDecl T @3 in=K5
}
