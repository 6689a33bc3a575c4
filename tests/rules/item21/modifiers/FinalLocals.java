// Local variables for the modifier words: a non-final variable met first hides a final one of the same name.
public class FinalLocals {
    void first() {
        int Shadowed = 0;
    }

    void second() {
        final int Shadowed = 1;
        final int Final_only = 2;
        int Plain = 3;
    }
}
