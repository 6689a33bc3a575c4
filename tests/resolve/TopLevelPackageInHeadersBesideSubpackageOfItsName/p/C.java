package p;
// C's super class B and its super interface q.J are sources found through the class path, and the unit
// p/java/Y.java declares the package p.java: java is the top-level package in the headers of local, member,
// anonymous and top-level classes and interfaces, and in the classes that implement such an interface.
class C extends B implements java.lang.Runnable, q.J {
  public void run() {
  }
  void m() {
    class L extends java.util.Vector {
    }
    new L().size();
    run();
    Object s = java.lang.String[].class;
    s.hashCode();
    java.lang.Runnable r = new java.lang.Runnable() {
      public void run() {
        java.util.Vector v = new java.util.Vector();
        v.size();
      }
    };
    r.run();
    new T().start();
    int n = ((java.util.Vector) new java.util.Vector()).size();
  }
  static class T extends java.lang.Thread {
  }
}
interface I extends q.J, java.lang.Runnable {
}
class U implements I {
  public void run() {
    java.lang.Object o = java.util.Collections.EMPTY_LIST;
    o.hashCode();
  }
}
