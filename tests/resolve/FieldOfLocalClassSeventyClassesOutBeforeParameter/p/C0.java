package p;
// A local class's own field, declared below a nest of seventy member classes, comes before the parameter
// around the local class, however many classes lie between the use and the field's class.
public class C0 {
    int m(final int x) {
        class L1 {
            class L2 { class L3 { class L4 { class L5 { class L6 { class L7 { class L8 { class L9 { class L10 { class L11 { class L12 { class L13 { class L14 { class L15 { class L16 { class L17 { class L18 { class L19 { class L20 { class L21 { class L22 { class L23 { class L24 { class L25 { class L26 { class L27 { class L28 { class L29 { class L30 { class L31 { class L32 { class L33 { class L34 { class L35 { class L36 { class L37 { class L38 { class L39 { class L40 { class L41 { class L42 { class L43 { class L44 { class L45 { class L46 { class L47 { class L48 { class L49 { class L50 { class L51 { class L52 { class L53 { class L54 { class L55 { class L56 { class L57 { class L58 { class L59 { class L60 { class L61 { class L62 { class L63 { class L64 { class L65 { class L66 { class L67 { class L68 { class L69 { class L70 {
                int f() { return x; } // binds: FieldDecl x @10 in=L1
            }}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}
            int x = 7;
        }
        return new L1().x;
    }
}
