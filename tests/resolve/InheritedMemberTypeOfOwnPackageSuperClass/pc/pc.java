package pc;
import pa.*;
// Key is the class of the unit's package, not pa.Key imported on demand: String is its member type.
public class pc extends Key {
    void u() {
        String t = null;
        t.m();
        String.k();
        int i = String.s;
        new String().m();
        ((String) null).m();
    }
    class In {
        void u() {
            String t = null;
            t.m();
            String.k();
        }
    }
}
