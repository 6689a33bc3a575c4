// Every pair of primitive numeric types: a local variable of the first cast to the second.
package item55;

public class PrecisionTable {
    static void use(double value) {
    }

    void table() {
        byte vByte = (byte) 1;
        short vShort = (short) 1;
        char vChar = 'c';
        int vInt = 1;
        long vLong = 1L;
        float vFloat = 1f;
        double vDouble = 1.0;
        use((byte) vByte);
        use((short) vByte);
        use((char) vByte); // expect: "byte" 'vByte' casted to lower precision
        use((int) vByte);
        use((long) vByte);
        use((float) vByte);
        use((double) vByte);
        use((byte) vShort); // expect: "short" 'vShort' casted to lower precision
        use((short) vShort);
        use((char) vShort); // expect: "short" 'vShort' casted to lower precision
        use((int) vShort);
        use((long) vShort);
        use((float) vShort);
        use((double) vShort);
        use((byte) vChar);
        use((short) vChar);
        use((char) vChar);
        use((int) vChar);
        use((long) vChar);
        use((float) vChar);
        use((double) vChar);
        use((byte) vInt); // expect: "int" 'vInt' casted to lower precision
        use((short) vInt); // expect: "int" 'vInt' casted to lower precision
        use((char) vInt); // expect: "int" 'vInt' casted to lower precision
        use((int) vInt);
        use((long) vInt);
        use((float) vInt);
        use((double) vInt);
        use((byte) vLong); // expect: "long" 'vLong' casted to lower precision
        use((short) vLong); // expect: "long" 'vLong' casted to lower precision
        use((char) vLong); // expect: "long" 'vLong' casted to lower precision
        use((int) vLong); // expect: "long" 'vLong' casted to lower precision
        use((long) vLong);
        use((float) vLong);
        use((double) vLong);
        use((byte) vFloat); // expect: "float" 'vFloat' casted to lower precision
        use((short) vFloat); // expect: "float" 'vFloat' casted to lower precision
        use((char) vFloat); // expect: "float" 'vFloat' casted to lower precision
        use((int) vFloat); // expect: "float" 'vFloat' casted to lower precision
        use((long) vFloat); // expect: "float" 'vFloat' casted to lower precision
        use((float) vFloat);
        use((double) vFloat);
        use((byte) vDouble); // expect: "double" 'vDouble' casted to lower precision
        use((short) vDouble); // expect: "double" 'vDouble' casted to lower precision
        use((char) vDouble); // expect: "double" 'vDouble' casted to lower precision
        use((int) vDouble); // expect: "double" 'vDouble' casted to lower precision
        use((long) vDouble); // expect: "double" 'vDouble' casted to lower precision
        use((float) vDouble); // expect: "double" 'vDouble' casted to lower precision
        use((double) vDouble);
    }
}
