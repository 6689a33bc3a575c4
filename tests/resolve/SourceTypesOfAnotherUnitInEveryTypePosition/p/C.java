// E and I are source types of other units of the package: each name binds to them wherever it stands, as
// javac binds it.
package p;

class C {
    E field;
    E[] fields;

    C() throws E {
    }

    E ret() throws E {
        return null;
    }

    void param(E e, E[] es) {
    }

    void body(Object o) throws E {
        E local = null;
        E[] locals = new E[1];
        Object cast = (E) o;
        Object arrayCast = (E[]) o;
        boolean is = o instanceof E;
        boolean arrayIs = o instanceof E[];
        Class literal = E.class;
        Class arrayLiteral = E[].class;
        try {
            body(o);
        } catch (E caught) {
        }
        Object anonymous = new Object() {
            void inner() throws E {
            }
        };
        class Local {
            void inner() throws E {
            }
        }
    }

    class Sub extends E implements I {
        void inner() throws E {
        }
    }

    interface Face extends I {
        void inner() throws E;
    }
}
