package ja;

public interface A {
    Object Base = "a";
}
