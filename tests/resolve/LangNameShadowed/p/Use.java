// The package's own Compiler and Process, named by their simple names.
package p;

import java.io.IOException;

class Use {
    int f(Compiler c) {
        return c.getOp(1);
    }

    int read(String name) throws IOException {
        Process in = new Process(name);
        int n = in.read() + in.pending();
        in.close();
        return n;
    }

    // A class file's method names java.lang.Process, whatever this package declares.
    int run() throws Exception {
        return Runtime.getRuntime().exec("true").waitFor();
    }
}

class Failure extends Compiler {
    int twice() {
        return getOp(2) * 2;
    }
}
