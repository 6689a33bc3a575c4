package pa;

// B's private x and m(int) are not inherited; x still hides A.x from B's subclasses.
public class B extends A {
    private Object x;
    private Object m(int i) { return null; }
}
