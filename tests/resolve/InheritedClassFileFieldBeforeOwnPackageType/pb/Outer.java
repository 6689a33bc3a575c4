package pb;

public class Outer {
    public void t(pb.Item k) { }
}
