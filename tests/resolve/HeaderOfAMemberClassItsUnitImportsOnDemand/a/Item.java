package a;
public interface Item {
  class pa {
    public static class Base {
      public static class String {
        public int m() { return 1; }
      }
    }
  }
}
