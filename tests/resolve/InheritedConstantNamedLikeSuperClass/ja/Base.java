package ja;

public class Base implements A {
}
