package p;
public interface Top {
  class K { public int m() { return 0; } }
}
