package item52;

// Interface methods are checked too; the interface is not on the class stack.
public interface Service {
    void call() throws Exception; // expect: Only throw subclasses of 'Exception'

    void safe();
}
