// The super class pd.S of the member class N is the source pd/S.java, found on the class path when it is not
// named, also while V's own super class is not parsed yet: x is S's field.
package pb;
public class V extends pa.U {
  static class N extends pd.S {
    void t() {
      x.hashCode(); // binds: FieldDecl x @3 in=S
    }
  }
}
