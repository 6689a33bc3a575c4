package pc;
// K22's private member class In hides K12.In and is not inherited: below it, In is only I2's, however many
// classes lie between K22 and Q1.
public class Q1 extends pd.C6 {
    In r() { return null; }
    int s() { return new In().k(); } // binds: NamedFunctionDecl k @4 in=In
}
