// Names pb's Item under its package, in its header and in a body: neither changes what Item means in U.
package pc;

public class N extends pb.Item {
    Object make() {
        return new pb.Item(); // binds: ImplicitConstructorDecl
    }
}
