// options: instancevariableregexp ^[a-z][A-Za-z0-9]*$
// Instance field names against "^[a-z][A-Za-z0-9]*$": final instance fields are checked, static fields
// and interface fields are not; members of anonymous classes are checked under the enclosing class.
public class FieldNames {
    private int goodName;
    private int Bad_name; // expect: Name of non-"static" field 'Bad_name' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
    final int FINAL_INSTANCE = 1; // expect: Name of non-"static" field 'FINAL_INSTANCE' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
    static int STATIC_FIELD;
    static final int CONSTANT = 2;
    int first, Second_one; // expect: Name of non-"static" field 'Second_one' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'

    Object holder = new Object() {
        int Anonymous_field; // expect: Name of non-"static" field 'Anonymous_field' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
    };

    class Inner {
        int Inner_field; // expect: Name of non-"static" field 'Inner_field' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
    }

    interface Iface {
        int IFACE_FIELD = 3;

        class InIface {
            int In_iface_class; // expect: Name of non-"static" field 'In_iface_class' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
        }
    }

    void method() {
        int Local_var = 0;
        Object o = new Object() {
            int In_method_anonymous; // expect: Name of non-"static" field 'In_method_anonymous' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
        };
    }

    void otherMethod() {
        class LocalClass {
            int In_local_class; // expect: Name of non-"static" field 'In_local_class' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'

            void inner() {
                class NeverVisited {
                    int Never_checked;
                }
            }
        }
    }
}
