package item7;

// Constructors reached through new in an initializer block or a method are not examined as the
// class's own constructors.
public class Creations {
    int a;

    Creations() {
        a = 1;
    }

    {
        new Implicit();
        new Calls();
        new Creations();
    }

    static {
        new Second();
        new Counts();
    }

    void make() {
        new Implicit();
        new Calls(1L);
    }
}
