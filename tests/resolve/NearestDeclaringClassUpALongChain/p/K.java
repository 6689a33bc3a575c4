package p;

public interface K {
    C x = null;
}
