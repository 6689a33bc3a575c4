package item52;

import java.io.IOException;

// Throws clauses naming the class Exception itself.
public class Throwers {
    Throwers() throws Exception { // expect: Only throw subclasses of 'Exception'
    }

    Throwers(int a) throws IOException {
    }

    void a() throws Exception { // expect: Only throw subclasses of 'Exception'
    }

    void b() throws IOException, Exception { // expect: Only throw subclasses of 'Exception'
    }

    void c() throws RuntimeException, IllegalStateException {
    }

    void d() {
    }

    // A name written with its package is the class it names.
    void e() throws java.lang.Exception { // expect: Only throw subclasses of 'Exception'
    }

    Object anonymous = new Object() {
        void inAnonymous() throws Exception { // expect: Only throw subclasses of 'Exception'
        }
    };

    {
        class InBlock {
            void inBlock() throws Exception { // expect: Only throw subclasses of 'Exception'
            }
        }
    }

    void body() {
        class InBody {
            void inBody() throws Exception {
            }
        }
    }
}
