// An interface whose member class has a member class named like the class that extends it.
package pb;

public interface Face {
    class Item {
        public static class pa {
            public static int s = 2;
        }
    }
}
