package pa;
public interface J {
    java.util.Stack a = null;
    java.util.Vector b = null;
}
