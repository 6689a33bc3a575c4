package ja;

public interface Base {
    interface Node {
        Object f = null;
    }
}
