// p.IllegalArgumentException and p.Runnable hide java.lang's: the unit's package comes before java.lang
// wherever a type name stands.
package p;

class C {
    IllegalArgumentException field;
    IllegalArgumentException[] fields;

    C() throws IllegalArgumentException {
    }

    IllegalArgumentException ret() throws IllegalArgumentException {
        return null;
    }

    void param(IllegalArgumentException e, IllegalArgumentException[] es) {
    }

    void body(Object o) throws IllegalArgumentException {
        IllegalArgumentException local = null;
        IllegalArgumentException[] locals = new IllegalArgumentException[1];
        Object cast = (IllegalArgumentException) o;
        Object arrayCast = (IllegalArgumentException[]) o;
        boolean is = o instanceof IllegalArgumentException;
        boolean arrayIs = o instanceof IllegalArgumentException[];
        Class literal = IllegalArgumentException.class;
        Class arrayLiteral = IllegalArgumentException[].class;
        try {
            body(o);
        } catch (IllegalArgumentException caught) {
        }
        Object anonymous = new Object() {
            void inner() throws IllegalArgumentException {
            }
        };
        class Local {
            void inner() throws IllegalArgumentException {
            }
        }
    }

    class Sub extends IllegalArgumentException implements Runnable {
        void inner() throws IllegalArgumentException {
        }
    }

    interface Face extends Runnable {
        void inner() throws IllegalArgumentException;
    }
}
