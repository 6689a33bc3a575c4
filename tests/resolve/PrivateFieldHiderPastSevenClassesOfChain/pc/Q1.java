package pc;
// K22's private field a hides K12.a and is not inherited: below it, a is only I2's constant, however many
// classes lie between K22 and Q1.
public class Q1 extends pd.C6 {
    Object r() { return a; } // binds: FieldDecl a @3 in=I2
    Object s(Q1 q) { return q.a; } // binds: FieldDecl a @3 in=I2
}
