package ja;

public interface A {
    interface Item {
        Object String = null;
    }
}
