package pc;

public class Base {
}
