package q;

import p.Stack;

public class User {
    Object make() {
        return new Stack(); // binds: ImplicitConstructorDecl
    }
}
