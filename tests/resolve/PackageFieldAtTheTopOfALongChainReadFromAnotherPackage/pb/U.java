package pb;
// From another package C0's fields are not reached: the walk up the chain ends at them, and the interfaces of the
// classes it passed offer I's constants.
class U {
  int f(pa.Bottom c) {
    Object o = c.y; // binds: FieldDecl y @4 in=I
    return c.x; // binds: FieldDecl x @3 in=I
  }
  int g() {
    return new pa.Bottom().x; // binds: FieldDecl x @3 in=I
  }
}
