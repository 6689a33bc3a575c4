// Parameters named like a field or a method of their own class.
public class Params {
    int count;

    void setCount(int count) { // expect: Parameter 'count' overrides member with the same name
        this.count = count;
    }

    int size() {
        return 0;
    }

    void resize(int size) { // expect: Parameter 'size' has the same name as a member method
    }

    // Overloads are one member; a parameter of size itself is reported too.
    int size(int size) { // expect: Parameter 'size' has the same name as a member method
        return size;
    }

    // A field and a method of the parameter's name: the field report comes first.
    int total;

    int total() {
        return total;
    }

    void add(int total) { // expect: Parameter 'total' overrides member with the same name // expect: Parameter 'total' has the same name as a member method
    }

    // Constructor parameters are compared too; the class name is not a member.
    Params(int count, String Params) { // expect: Parameter 'count' overrides member with the same name
        int local = count;
    }

    // Locals (here and in the constructor) and catch parameters of method bodies are never compared.
    void body(String local) {
        int count = 1;
        try {
            count++;
        } catch (RuntimeException size) {
        }
    }

    // A field declared after the method is still matched.
    void late(String label) { // expect: Parameter 'label' overrides member with the same name
    }

    String label;
}

// Fields of the superclass do not count.
class Child extends Params {
    Child(int count) {
        super(count, null);
    }

    void set(int count) {
    }
}

// Fields used and methods called in a constructor body are members of the class that declares them.
class Borrower {
    Borrower(Params other) {
        other.size();
        other.label = "";
    }

    void take(int size, String label) {
    }
}

// A member class compares with its own members; the enclosing class resumes with its own afterwards.
class Outer {
    int width;

    class Inner {
        int height;

        void set(int height, int width) { // expect: Parameter 'height' overrides member with the same name
        }
    }

    void set(int width, int height) { // expect: Parameter 'width' overrides member with the same name
    }
}

// A member interface's members join those of the enclosing class.
class WithInterface {
    interface Listener {
        void changed(int value); // expect: Parameter 'value' overrides member with the same name

        int LIMIT = 1;
    }

    int value;

    void limit(int LIMIT) { // expect: Parameter 'LIMIT' overrides member with the same name
    }
}

// A top-level interface is examined on its own: its constants are its members.
interface Sizes {
    int MAX = 10;

    void grow(int MAX); // expect: Parameter 'MAX' overrides member with the same name

    void shrink(int value);
}
