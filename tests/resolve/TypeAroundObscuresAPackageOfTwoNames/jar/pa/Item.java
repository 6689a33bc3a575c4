package pa;
public interface Item {
  interface a {
    int s = 1;
  }
}
