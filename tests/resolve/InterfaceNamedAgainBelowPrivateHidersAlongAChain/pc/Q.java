package pc;
// H's private a and R1's private b hide what is above them and are not inherited; R1 and R2 name J again, so
// below them a and b are J's, however many classes lie between.
public class Q extends pd.D9 {
    Object r() { return a; } // binds: FieldDecl a @3 in=J
    Object s() { return b; } // binds: FieldDecl b @4 in=J
    Object t(Q q) { return q.a; } // binds: FieldDecl a @3 in=J
}
