// The field's type pa.C is the class of the source pa/C.java, found on the class path when only pc's files
// are named, also while the super class J is not parsed yet.
package pc;
public class Base extends J {
  pa.C f;
  void t() {
    f.k(); // binds: NamedFunctionDecl k @3 in=C
  }
}
