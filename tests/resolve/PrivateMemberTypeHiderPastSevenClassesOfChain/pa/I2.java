package pa;
// The member class that classes below K22 in the chain inherit.
public interface I2 {
    class In { public int k() { return 2; } }
}
