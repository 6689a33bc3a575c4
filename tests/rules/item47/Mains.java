// Methods declared after main.
public class Mains {
    public static void main(String[] args) { // expect: List method 'main()' last within the "class" definition
    }

    void foo() {
    }

    void bar() {
    }
}

class MainLast {
    void foo() {
    }

    public static void main(String[] args) {
    }
}

// Fields, and constructors and initializer blocks that call no method, do not count.
class OnlyFields {
    public static void main(String[] args) {
    }

    int count;

    OnlyFields() {
        count = 1;
    }

    {
        count = 2;
    }
}

// A method called in a constructor body is not a method declared there: setUp is declared before main,
// and its call in the constructor, after main, does not count.
class Calling {
    static void setUp() {
    }

    static void main(String[] args) {
    }

    Calling() {
        setUp();
    }
}

// A second main after the first counts as a method after main.
class TwoMains {
    void main() { // expect: List method 'main()' last within the "class" definition
    }

    void main(int code) {
    }
}

// A member class has its own main; the enclosing class resumes with its own afterwards.
class Enclosing {
    public static void main(String[] args) { // expect: List method 'main()' last within the "class" definition
    }

    static class Nested {
        public static void main(String[] args) { // expect: List method 'main()' last within the "class" definition
        }

        void after() {
        }
    }

    void last() {
    }
}
