// Class names the probe rule reports with: anonymous classes stand for their nearest named class.
public class Classes {
    void m() {
        Runnable r = new Runnable() {
            public void run() {
                probe(); // expect: probe in [Classes] inside 1
            }
        };
        r.run();
    }

    static class Nested {
        void m() {
            probe(); // expect: probe in [Nested]
            Object o = new Object() {
                public String toString() {
                    return "" + probe(); // expect: probe in [Nested] inside 1
                }
            };
        }
    }

    static int probe() {
        return 1;
    }
}
