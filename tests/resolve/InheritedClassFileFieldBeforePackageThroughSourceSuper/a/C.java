// A field that the class inherits from a class file through a source super class obscures a package named
// like it (whose class has a field of the name too), whichever unit the parser meets first: the leftmost
// name of a selection, alone and before another selection.
package a;

public class C extends a.b.D {
    public int u() {
        pb.C c = pc.pc;
        return pc.pc.s;
    }
}
