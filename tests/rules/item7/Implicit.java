package item7;

// No constructor: every instance field without initializer is reported, unless an initializer block
// gives it a value.
public class Implicit {
    int a; // expect: Uninitialized field 'a' in implicit constructor 
    int b = 1;
    static int c;
    final int[] d = new int[1];
    int e;

    {
        e = 2;
    }

    void set() {
        a = 1;
    }

    // Fields of member, local and anonymous classes are never reported.
    static class Member {
        int m;
    }

    Object anonymous = new Object() {
        int n;
    };

    void local() {
        class Local {
            int l;
        }
    }
}

// A second top-level class of the file is checked as well.
class Second {
    int s; // expect: Uninitialized field 's' in implicit constructor 
}
