package lib;

public class LibOuter {
    public class Inner {
        public int li() { return 1; }
    }
}
