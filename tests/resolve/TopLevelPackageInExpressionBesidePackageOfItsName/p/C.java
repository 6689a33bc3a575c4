package p;
// C's super interface q.I is a source type (q/I.java, found through the class path), and the unit
// x/java/Y.java declares the package x.java (unrelated to p and q), whose last name is java.
class C implements q.I {
  int f = java.util.Calendar.YEAR;        // javac: the field java.util.Calendar.YEAR
  String g = java.lang.String.valueOf(f);  // javac: java.lang.String.valueOf(int)
}
