package p;
public interface Other {

  class K { public Number m() { return null; } }
}
