// pa.C.k() is the method of the source pa/C.java, found on the class path when only pc's files are named,
// also while the super class J (which could have had a field pa) is not parsed yet.
package pc;
public class Base extends J {
  void t() {
    pa.C.k(); // binds: NamedFunctionDecl k @3 in=C
  }
}
