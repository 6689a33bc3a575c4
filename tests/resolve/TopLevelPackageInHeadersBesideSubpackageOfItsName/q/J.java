package q;
public interface J {
}
