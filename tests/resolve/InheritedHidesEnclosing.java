// In a member, local or anonymous class, a field or method inherited from its super class hides the
// enclosing class's member of the same name, and an enclosing method's parameter.
class HidesOuter {
    int value;

    void g(int x) {
    }

    static class Base {
        String value = "";

        void g() {
        }
    }

    class Inner extends Base {
        int length() {
            g();
            return value.length();
        }
    }

    Object local(final int value) {
        class Local extends Base {
            int size() {
                g();
                return value.length();
            }
        }
        return new Local();
    }

    Object anonymous() {
        return new Base() {
            public String toString() {
                g();
                return value.trim();
            }
        };
    }

    int own() {
        g(value);
        return value;
    }
}
