package p;
public interface P {

  class K { public Number m() { return null; } }
}
