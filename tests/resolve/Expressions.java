// Expression types and the operator checks.
class Expressions {
    int[] values;
    static int count;

    void operators(byte b, short s, int i, long l, double d, boolean z, String str, char c) {
        String t = str + i;
        t = i + str;
        i = i + z; // expect: Illegal type in '+' expression.
        d = i * d;
        i = b << l;
        i = d << i; // expect: Illegal type in '<<' expression.
        i = i >> d; // expect: Illegal type in '>>' expression.
        z = z & z;
        l = l | i;
        i = d ^ i; // expect: Illegal type in '^' expression.
        i = -c;
        i = ~d; // expect: Illegal type in '~' expression.
        z = !i; // expect: Illegal type in '!' expression.
        z = z && i; // expect: Illegal type in '&&' expression.
        z = i || z; // expect: Illegal type in '||' expression.
        z = str < i; // expect: Illegal type in '<' expression.
        z = str == i; // expect: Illegal type in '==' expression.
        z = str != i; // expect: Illegal type in '!=' expression.
        z = str == null;
        i = str; // expect: Illegal type in '=' expression.
        l = i;
        str += z;
        z |= i; // expect: Illegal type in '|=' expression.
        z++; // expect: Illegal type in '++' expression.
        s = z ? s : b;
        b = z ? b : 100;
        str = z ? str : null;
        i = i ? i : i; // expect: Condition must be boolean type.
        i = values[c];
        i = values[l]; // expect: Array index must promote to integer type
        i = i[0]; // expect: Array reference of non-array type // expect: Illegal type in '=' expression.
        i = values.length;
        i = (int) str; // expect: Illegal cast.
        b = (byte) l;
        z = i instanceof String; // expect: 1st operand of instanceof must be class or interface.
        Object copy = values.clone();
        count = count + 1;
    }

    static void statics() {
        Object o = this; // expect: "this" keyword used in static member function.
    }
}
