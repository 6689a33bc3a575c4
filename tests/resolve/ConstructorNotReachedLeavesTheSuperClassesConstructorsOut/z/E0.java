package z;
// qb.H0(int) is private: H0(long) is the one constructor reached. a.H0, up the chain, is named alike, but its
// constructors are no members of qb.H0 and none is hidden.
public class E0 {
  void u() {
    new qb.H0(1).t(); // binds: constructor=ExplicitConstructorDecl H0 @4
  }
}
