// Variables initialized with anonymous class instances, and declarations that follow array type tests.
class Initializers {
    Exception field = new Exception("t") { };
    Runnable task = new Runnable() { public void run() { } };
    String wrong = new Object() { }; // expect: Illegal initialization type.
    String wrongWithArguments = new Exception("t") { }; // expect: Illegal initialization type.

    void local(final String name, Object obj, Object[] array) {
        Exception t = new Exception(name) { }, u = new Exception(name);
        if (obj instanceof Object[]) {
            for (int i = 0; i < array.length; i++) {
                Object o = array[i];
            }
        }
        boolean test = obj instanceof String[][];
        int count = array.length;
        String[] a = null, b = a;
        String[] c = (String[]) obj;
        String s = c[count];
    }
}
