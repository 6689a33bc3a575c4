// Overload resolution: exact, widening, most specific, ambiguous and no match.
class Overloads {
    Overloads() { }
    Overloads(long n) { this(); }

    void f(int a) { }
    void f(long a) { }
    void s(Object o) { }
    void s(String o) { }
    void g(long a, int b) { }
    void g(int a, long b) { }
    void h(int a) { }

    void calls(short sh, int i, String text) {
        f(sh);
        f(i);
        s(text);
        s(this);
        g(i, i); // expect: Call to function g is ambiguous.  Possible matches: \n\tvoid g(long, int)\n\tvoid g(int, long)
        h(true); // expect: Call to h doesn't match available functions
        h(); // expect: Call to h doesn't match available functions
        nothere(); // expect: Unable to resolve function "nothere" // expect: Left hand side of call expression is bad
        new Overloads(3);
        new Overloads("x"); // expect: Call to Overloads doesn't match available functions // expect: No valid constructor for type Overloads found
        text.length();
        text.substring(1, 2);
        text.toString();
        Runnable r = null;
        r.hashCode();
    }
}

abstract class Shape {
    abstract double area();
}

class Square extends Shape {
    Square() { super(); }
    double area() { return 1.0; }
    Shape make() { return new Shape(); } // expect: Allocation of abstract type "Shape" is illegal
}
