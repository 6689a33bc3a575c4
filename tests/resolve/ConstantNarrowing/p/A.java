package p;

// Assignment conversion narrows a constant expression of type byte, short, char or int to byte, short or
// char when its value fits; a value that does not fit, or a narrower type that is no constant, does not.
public class A {
    static final int SMALL = 100;
    static final int LARGE = 300;
    static final char LETTER = 'a';
    static final short NEGATIVE = -1;
    byte[] buf = new byte[4];
    byte b;
    short s;
    char c;

    void f(char someChar, short someShort, int someInt) {
        buf[0] = '\\';
        b = '\\';
        byte l = 'x';
        s = 'x';
        final char K = 'k';
        b = K;  // binds: VarDecl K @20
        buf[1] = 65;
        b = SMALL;  // binds: FieldDecl SMALL @6 in=A
        b = (byte) LARGE;
        b = LETTER;
        b = A.LETTER;  // binds: FieldDecl LETTER @8 in=A
        c = SMALL;
        c = (short) 'a';
        s = LETTER;
        b = 'a' + 1;
        b = SMALL * 2 - 73;
        c = LETTER + 1;
        b = (char) 0x7f;
        b = -(-127);
        b = ~-128;
        s = 'x' << 4;
        b = Byte.MAX_VALUE;
        c = Character.MAX_VALUE;
        byte[] row = {'a', 'b', SMALL};
    }

    void refused(char someChar, short someShort, byte someByte) {
        b = LARGE; // binds: FieldDecl LARGE @7 in=A // expect: Illegal type in '=' expression.
        byte l = '\u0100'; // expect: Illegal initialization type.
        s = '\uffff'; // expect: Illegal type in '=' expression.
        c = NEGATIVE; // expect: Illegal type in '=' expression.
        b = someChar; // expect: Illegal type in '=' expression.
        s = someChar; // expect: Illegal type in '=' expression.
        c = someShort; // expect: Illegal type in '=' expression.
        c = someByte; // expect: Illegal type in '=' expression.
        b = SMALL * 2; // expect: Illegal type in '=' expression.
        c = LETTER - 'b'; // expect: Illegal type in '=' expression.
        byte[] row = {'a', LARGE}; // expect: Illegal initialization type.
        b = -(-128); // expect: Illegal type in '=' expression.
    }
}
