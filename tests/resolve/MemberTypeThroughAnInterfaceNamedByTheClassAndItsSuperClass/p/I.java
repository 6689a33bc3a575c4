package p;
public interface I {
  class K { public int m() { return 0; } }
}
