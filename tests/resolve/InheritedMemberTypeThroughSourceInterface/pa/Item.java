package pa;
public interface Item {
    interface Key extends pb.b {}
}
