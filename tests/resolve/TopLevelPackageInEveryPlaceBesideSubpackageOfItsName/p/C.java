package p;
// C's super class B is a source type found through the class path, and the unit p/java/Y.java declares the
// package p.java: java is the top-level package in every place a type or an expression names it.
class C extends B {
  java.util.Vector v;
  static java.util.Vector[] table = new java.util.Vector[2];

  java.util.Vector make(java.util.Vector given, Object o) throws java.io.IOException {
    java.util.Vector local = (java.util.Vector) o;
    local.size();
    if (o instanceof java.util.Vector)
      given.size();
    Class k = java.util.Vector.class;
    k.getName();
    try {
      local.clear();
    } catch (java.lang.RuntimeException e) {
      e.getMessage();
    }
    int n = java.lang.Integer.MAX_VALUE + java.util.Collections.EMPTY_LIST.size();
    java.lang.System.out.println(n);
    Object a = new java.lang.Object() {
      public String toString() { return "a"; }
    };
    return new D().self();
  }

  class D extends java.util.Vector implements java.lang.Runnable {
    public void run() {
    }
    D self() {
      size();
      return this;
    }
  }

  interface J extends java.lang.Runnable {
  }

  int count(J j, D d) {
    j.run();
    return d.size();
  }
}
