// options: classnameregexp ^[A-Z][A-Za-z0-9]*$
// Class names against "^[A-Z][A-Za-z0-9]*$": top-level, member, local and interface-nested classes are
// checked; anonymous classes, and everything declared inside them, are not.
public class ClassNames {
    class member_class { // expect: Name of class 'member_class' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
        class Deeper {
            class deeper_still { // expect: Name of class 'deeper_still' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
            }
        }
    }

    interface lower_interface {
        class in_interface { // expect: Name of class 'in_interface' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
        }
    }

    static final class Good2 {
    }

    // A "$" is a letter of the name like any other: the whole name is checked and shown.
    class CUP$Parser$actions { // expect: Name of class 'CUP$Parser$actions' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
    }

    void method() {
        class local_class { // expect: Name of class 'local_class' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
        }
        Runnable r = new Runnable() {
            public void run() {
                class inside_anonymous {
                }
                new inside_anonymous();
            }
        };
        r.run();
        new local_class();
    }

    Object field = new Object() {
        class in_field_anonymous {
        }
    };
}

class second_top { // expect: Name of class 'second_top' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
}
