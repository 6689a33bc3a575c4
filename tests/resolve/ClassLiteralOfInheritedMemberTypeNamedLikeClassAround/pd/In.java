package pd;
// The class itself is named In and inherits a member interface In.
public class In extends pc.Key {
    Class c = In.class;                         // pc.Key$In
    In d;                                       // pc.Key$In
    static class Out extends ja.Key {
        Class c = In.class;                     // ja.Key$In
        Class o = Out.class;                    // pd.In$Out
    }
}
