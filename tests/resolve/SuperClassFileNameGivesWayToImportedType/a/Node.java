package a;

// A member class named like the super class: not in scope in pb.Item, whichever unit comes first.
public class Node {
    public class b {
        public void m() {}
    }
}
