package pa;
// Another unit of the package names the classes that K4.java declares beside K4 by their qualified names.
class V extends pa.K5 implements pa.J {
    Object y;
}
public class U extends pa.V {
    Object z() { return x + "" + new pa.K6().w + y; } // binds: FieldDecl x @26 in=K5
}
