package pb;
// Key inherits the class file's field pa: it obscures the package pa, and pa.pa is its field pa again.
public class Key extends pa.a.In {
    public void u() {
        pa.pa.m();
    }
}
