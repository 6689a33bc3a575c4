package pc;

// A type Key of package pc, which the member classes named Key hide.
public interface Key {
    int m();
}
