package pa;

public interface Own {
    int s = 5;
}
