package ja;

public interface Outer {
    interface Key extends A { }
}
