// Methods of one name separated by a method of another name.
public class Groups {
    void a() {
    }

    void b() {
    }

    void a(int x) { // expect: Move the members called 'a()' together
    }

    // Every later method of a separated name is reported, each at its own line.
    void a(int x, int y) { // expect: Move the members called 'a()' together
    }

    void b(int x) { // expect: Move the members called 'b()' together
    }

    // A member class takes no part, whatever its methods are named.
    class Member {
        void a() {
        }

        void c() {
        }

        void a(String s) {
        }
    }

    void c() {
    }
}

// Overloads next to each other; a constructor, a field or an initializer block between them does not separate.
class Together {
    void a() {
    }

    Together() {
    }

    int count;

    {
        count = 1;
    }

    void a(int x) {
    }

    void b() {
    }
}

// Top-level interfaces are examined too.
interface Api {
    void get();

    void put();

    void get(int key); // expect: Move the members called 'get()' together
}

// An instance initializer block that calls a method neither joins nor separates a group.
class Initialised {
    void a() {
    }
    {
        b();
    }
    void a(int x) {
    }
    static void b() {
    }
}
