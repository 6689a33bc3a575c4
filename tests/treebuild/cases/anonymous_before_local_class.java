class Outer {
    void m() {
        Object o = new Object() {
            int x;
        };
        class Local {
            void n() { }
        }
        Object p = new Object() {
            class Nested {
                Object q = new Object() { };
                int y;
            }
        };
    }

    int after;
}
