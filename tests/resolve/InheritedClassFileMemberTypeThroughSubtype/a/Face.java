package a;

public interface Face {
    class c {
        public int m() { return 3; }
    }
}
