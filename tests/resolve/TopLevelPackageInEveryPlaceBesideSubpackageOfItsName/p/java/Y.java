package p.java;
// The unit's own package is p.java, and its super class Z is a source found through the class path.
public class Y extends Z {
  java.util.Vector w = new java.util.Vector();
  int n = w.size() + java.lang.String.valueOf(1).length();
}
