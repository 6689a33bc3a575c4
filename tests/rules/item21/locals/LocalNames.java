// options: localvariableregexp ^[a-z][A-Za-z0-9]*$
// Local variable names against "^[a-z][A-Za-z0-9]*$", collected per class and reported once per name:
// variables of constructors, initializer blocks, methods, loops and anonymous classes' methods; never
// parameters, catch parameters, fields, or the locals of methods of named classes declared in a method. A
// name is its part after the last '$'.
public class LocalNames {
    int Field_not_local;

    LocalNames() {
        int Ctor_local = 0; // expect: Name of local variable 'Ctor_local' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
    }

    static {
        int Static_block_local = 0; // expect: Name of local variable 'Static_block_local' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
    }

    void first() {
        int Dup = 1; // expect: Name of local variable 'Dup' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
        for (int Loop_var = 0; Loop_var < 2; Loop_var++) { // expect: Name of local variable 'Loop_var' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
            if (Loop_var > 0) {
                int Nested_block = Dup; // expect: Name of local variable 'Nested_block' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
            }
        }
        try {
            first();
        } catch (RuntimeException Caught) {
        }
    }

    void second(int Param) {
        int Dup = 2;
        int apple = 0;
        int Count = 0; // expect: Name of local variable 'Count' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
        int lower$Dollar_tail = 4; // expect: Name of local variable 'lower$Dollar_tail' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
        int other$Dup = 5; // expect: Name of local variable 'other$Dup' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'

    }

    void third() {
        Runnable r = new Runnable() {
            public void run() {
                int In_anonymous = 0; // expect: Name of local variable 'In_anonymous' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
            }
        };
    }

    void fourth() {
        class Named {
            void m() {
                int In_named_local = 0;
            }
        }
    }

    class Member {
        void m() {
            int In_member = 0; // expect: Name of local variable 'In_member' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
        }
    }
}
