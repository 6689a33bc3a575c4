package pa;
public interface I {
  int x = 1;
  Object y = null;
}
