// Single-type imports of member types, of the sources and of class files.
package a;

import java.io.IOException;
import java.util.Iterator;
import java.util.Map;
import java.util.Map.Entry;
import p.Outer.Face;
import p.Outer.Face.Deeper;
import p.Outer.Inner;
import p.Outer.Stream;

class Use implements Face, Deeper {
    int f(Inner i) {
        return i.size();
    }

    Inner make() {
        return new Inner();
    }

    int read(String name) throws IOException {
        Stream in = new Stream(name);
        return in.read();
    }

    Object firstKey(Map m) {
        Iterator i = m.entrySet().iterator();
        Entry e = (Entry) i.next();
        return e.getKey();
    }

    public int area() {
        return 0;
    }

    public int depth() {
        return 1;
    }
}

class Failure extends Inner {
    int twice() {
        return size() * 2;
    }
}
