package p;

// Names used deep in nests of classes inside methods: the nearest declaration outwards, however many classes lie
// between (locals and parameters of the methods around, fields of the classes around).
public class N {
    int v;
    int w;

    int m(final int p) {
        final int loc = 1;
        final int w = 2;
        final int q = 3;
        class L0 {
            class L1 {
            class L2 {
                int q;
            class L3 {
                int h(final int p) {
                    class H0 {
                        class H1 {
                        class H2 {
                        class H3 {
                        class H4 {
                        class H5 {
                        class H6 {
                        class H7 {
                        class H8 {
                        class H9 {
                        class H10 {
                        class H11 {
                        class H12 {
                            int g() { return p; } // binds: ParmDecl p @18 : int
                        }
                        }
                        }
                        }
                        }
                        }
                        }
                        }
                        }
                        }
                        }
                        }
                    }
                    return p;
                }
            class L4 {
            class L5 {
            class L6 {
            class L7 {
            class L8 {
            class L9 {
            class L10 {
            class L11 {
            class L12 {
                int f() { return loc + p + v + w + q; } // binds: VarDecl loc @10 : int // binds: ParmDecl p @9 : int // binds: FieldDecl v @6 in=N // binds: VarDecl w @11 : int // binds: FieldDecl q @16 in=L2
            }
            }
            }
            }
            }
            }
            }
            }
            }
            }
            }
            }
        }
        return loc;
    }
}
