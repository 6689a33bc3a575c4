// An interface that extends the interface b of its own package.
package mb;

public interface Node extends b {
}
