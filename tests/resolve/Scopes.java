// Names bound in the scope Java gives them: inherited members before those of enclosing classes, member
// types before other types of the name, Outer.this, inherited class-file member types, bridge methods
// of class files left out of overloads, and classes named for their static members.
import java.util.AbstractMap;
import java.util.Iterator;
import java.util.Map;
import java.util.Set;

abstract class Base {
    protected Object[] items;
    protected Base(int size) { items = new Object[size]; }
    static Base make() { return null; }
}

class Scopes extends AbstractMap {
    protected Map data;

    public Set entrySet() { return null; }

    class Inner extends Base {
        Inner() { super(4); }
        int size() { return items.length; }
        Map outer() { return Scopes.this.data; }
        Node first() { return new Node(); }
    }

    static class Node {
        Node next;
    }

    Entry firstEntry() {
        Iterator it = entrySet().iterator();
        return (Entry) it.next();
    }

    String describe(Object key) {
        return new StringBuffer().append(key).append('=').append(key).toString();
    }

    int limit() {
        Base made = Base.make();
        return Integer.MAX_VALUE + made.items.length;
    }

    Object nested() {
        return new Object() {
            Object inner() {
                return new Object() {
                    public String toString() { return "inner"; }
                };
            }
        };
    }
}
