package p;

// The call outside Util reaches the public index(Object, int) only: it returns a String.
public class User {
    String use(java.util.Iterator it) {
        return Util.index(it, 0).trim();
    }

    void wrong(java.util.Iterator it) {
        int n = Util.index(it, 0); // expect: Illegal initialization type.
    }
}
