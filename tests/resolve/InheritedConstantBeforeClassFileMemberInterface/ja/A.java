package ja;

public interface A {
    Object Key = "x";
}
