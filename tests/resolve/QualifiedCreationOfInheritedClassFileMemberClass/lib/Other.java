package lib;

public class Other {
    public class Inner {
        public String oi() { return "o"; }
    }
}
