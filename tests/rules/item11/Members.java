// Public and package members declared after private and protected ones.
public class Members {
    private int a;
    public int b; // expect: "public" field 'b' declared after "private" or "protected" methods/fields
    public int c;
}

class Methods {
    protected void m() {
    }

    void n(int x, String y) { // expect: "package" method 'n()' declared after "private" methods/fields
    }
}

// A method named main is left out whatever its modifiers.
class Mains {
    private static void main(String[] args) {
    }

    public void run() {
    }

    private int hidden;

    public static void main(int code) {
    }
}

// A private constructor makes only later constructors reportable.
class Constructors {
    private Constructors() {
    }

    public void open() {
    }

    public Constructors(int size) { // expect: "public" constructor 'Constructors()' declared after "private" methods/fields
    }
}

class AfterField {
    private static final int LIMIT = 1;

    AfterField() { // expect: "package" constructor 'AfterField()' declared after "private" methods/fields
    }
}

// The private constructor of the class before does not carry over.
class Fresh {
    public Fresh() {
    }
}

// Interfaces and their members are never examined.
interface Contract {
    int SIZE = 1;

    void act();
}

// A member class starts afresh; the enclosing class resumes with its own flags afterwards.
class Outer {
    public int first;

    class Inner {
        private int secret;
        public int open; // expect: "public" field 'open' declared after "private" or "protected" methods/fields
    }

    public int second;
    private int third;
    static int fourth; // expect: "package" field 'fourth' declared after "private" or "protected" methods/fields
}

// The anonymous class created in a field initialiser is examined on its own, after the field.
class WithAnonymous {
    private Runnable task = new Runnable() {
        public void run() {
        }

        private void helper() {
        }

        public void after() { // expect: "public" method 'after()' declared after "private" methods/fields
        }
    };
    public void later() { // expect: "public" method 'later()' declared after "private" methods/fields
    }
}

class Helper {
    public static void touch() {
    }
}

// A method called in an initializer block is not a member of the class being walked: Helper.touch is
// examined in Helper only.
class Init {
    private int count;

    {
        Helper.touch();
    }
}
