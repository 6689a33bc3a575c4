class Holder {
    Thread field = new Thread("t") { };
    Thread plain = new Thread("u");
    int[] numbers = new int[] {1, 2};

    void make(final String name, int priority) {
        Thread local = new Thread(name) {
            public void run() { }
        };
        Object none = new Object() { };
        Thread two = new Thread(name, "x") { }, three = new Thread(name);
    }
}
