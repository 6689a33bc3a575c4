// The bodies of an interface's member classes and of anonymous classes in its constants are resolved with
// the interface's members, whether or not another class names them.
interface Shapes {
    class Square implements Shapes {
        int side;

        int area() {
            return side * sides; // expect: Unable to resolve field "sides" // expect: Illegal type in '*' expression.
        }
    }

    Object ORIGIN = new Object() {
        int x() {
            return origin; // expect: Unable to resolve field "origin"
        }
    };
}

class Drawing {
    Shapes.Square square;

    int area() {
        return square.area();
    }
}
