// N extends pd.S, a source found on the class path only, which extends pa.W: zm(W) is the more specific.
package pc;
class T {
  int t() {
    return pa.B.zm(new pb.V.N()); // binds: NamedFunctionDecl zm @4 in=B
  }
}
