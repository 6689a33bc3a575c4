package ja;

public interface Face {
    interface Node {
        interface In {
            String f = "";
        }
    }
}
