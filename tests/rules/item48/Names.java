// Unconventional names of parameters and of the locals declared in a method's body, at any depth.
public class Names {
    // Fields are never examined.
    long i;
    int AB;

    void locals() {
        int i = 0;
        long j = 1; // expect: Use variable 'j' only for 'integer'
        short k = 2; // expect: Use variable 'k' only for 'integer'
        boolean b2 = false;
        Integer f = null; // expect: Use variable 'f' only for a "float"
        int[] d = null; // expect: Use variable 'd' only for a "double"
        int l = 3; // expect: Use l for a "long"
        long m = 4;
        char c = 'c';
        byte b = 0;
        float g = 1;
        double e = 0, x = 1;
        String AB = ""; // expect: To avoid potential conflicts with the initial country codes and domain names which are first components of unique package names local variable or parameter names that consist of only two or three uppercase letters should be avoided
        String ABC = ""; // expect: To avoid potential conflicts with the initial country codes and domain names which are first components of unique package names local variable or parameter names that consist of only two or three uppercase letters should be avoided
        String ABCD = "", Ab = "", A1 = "";
        String X = "";
    }

    void nested(double e) {
        // The variables of for statements and of nested blocks are examined.
        for (long i2 = 0, c3 = 0; i2 < 1; i2++) {
            int d4 = 0;
        }
        for (double k2 = 0; k2 < 1; k2++) {
        }
        for (float k = 0; k < 1; k++) { // expect: Use variable 'k' only for 'integer'
            long i = 0; // expect: Use variable 'i' only for 'integer'
        }
        if (e > 0) {
            String c = ""; // expect: Use variable 'c' only for a "char"
        }
        {
            long j = 0; // expect: Use variable 'j' only for 'integer'
        }
        try {
            long i = 0; // expect: Use variable 'i' only for 'integer'
        } catch (RuntimeException c) { // expect: Use variable 'c' only for a "char"
        }
    }

    void parameters(boolean b, int i, String s, long XY) { // expect: Use variable 'b' only for a "byte" // expect: To avoid potential conflicts with the initial country codes and domain names which are first components of unique package names local variable or parameter names that consist of only two or three uppercase letters should be avoided
    }

    // Constructors and initializer blocks are not examined.
    Names(boolean b) {
        long i = 0;
    }

    {
        long i = 0;
    }
}
