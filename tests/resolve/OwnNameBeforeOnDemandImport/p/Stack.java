package p;

import java.util.*;

// Inside a class its own simple name is the class itself, before every class an on-demand import (or
// java.lang) offers, whichever file is resolved first.
public class Stack implements Cloneable {
    int depth;

    boolean same(Object o) {
        return depth == ((Stack) o).depth; // binds: CastExpr : Stack to Stack // binds: FieldDecl depth @8 in=Stack
    }

    Object local(Object o) {
        // A local class is no member of its container: its own name is found all the same.
        class List {
            int size;

            int size(Object other) { return ((List) other).size; } // binds: FieldDecl size @17 in=List
        }
        return new List();
    }

    // A member class named like a java.lang class.
    static class Process {
        int id;

        int id(Object o) { return ((Process) o).id; } // binds: FieldDecl id @26 in=Process
    }
}
