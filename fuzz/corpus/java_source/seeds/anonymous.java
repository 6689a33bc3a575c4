class Outer {
    Runnable field = new Runnable() {
        public void run() { }
    };
    Thread named = new Thread("t") { };

    void first() {
        Object a = new Object() {
            int inner() {
                return new Object() { }.hashCode();
            }
        };
        Object b = new Object() { };
    }

    void second() {
        Outer o = this;
        Object c = o.new Inner();
        Object d = o.new Inner() { };
    }

    class Inner { }
}

interface Constants {
    Object SHARED = new Object() { };
}
