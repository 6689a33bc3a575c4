// The interface that pb.V implements under its package, and that pb.U's on-demand import offers.
package pa;

public interface Shape {
    int za();
}
