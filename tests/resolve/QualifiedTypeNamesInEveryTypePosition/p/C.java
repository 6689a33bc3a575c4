// C's super class B is a source class: the parser leaves the qualified type names to the resolver, which
// binds each of them to its class wherever it stands.
package p;

class C extends B {
    java.io.IOException field;
    java.io.IOException[] fields;

    C() throws java.io.IOException {
    }

    java.io.IOException ret() throws java.io.IOException {
        return null;
    }

    void param(java.io.IOException e, java.io.IOException[] es) {
    }

    void body(Object o) throws java.io.IOException {
        java.io.IOException local = null;
        java.io.IOException[] locals = new java.io.IOException[1];
        Object cast = (java.io.IOException) o;
        Object arrayCast = (java.io.IOException[]) o;
        boolean is = o instanceof java.io.IOException;
        boolean arrayIs = o instanceof java.io.IOException[];
        Class literal = java.io.IOException.class;
        Class arrayLiteral = java.io.IOException[].class;
        try {
            body(o);
        } catch (java.io.IOException caught) {
        }
        Object anonymous = new Object() {
            void inner() throws java.io.IOException {
            }
        };
        class Local {
            void inner() throws java.io.IOException {
            }
        }
    }

    class Sub extends java.io.IOException implements java.io.Serializable {
        void inner() throws java.io.IOException {
        }
    }

    interface Face extends java.io.Serializable {
        void inner() throws java.io.IOException;
    }
}
