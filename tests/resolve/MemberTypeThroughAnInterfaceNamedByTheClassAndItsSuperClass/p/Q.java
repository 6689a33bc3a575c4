package p;
public interface Q {


  class K { public String m() { return null; } }
}
