// Narrowing casts of local variables, the casts that are not looked at, and the position a report carries:
// that of the statement or local declaration holding the cast.
package item55;

public class Narrowing {
    double field = 2.5;
    int fromField = (int) field;

    int first() {
        long big = 5L;
        int small = (int) big; // expect: "long" 'big' casted to lower precision
        small = (int) (long) small;
        short tiny = (short) big; // expect: "long" 'big' casted to lower precision
        return small + tiny;
    }

    void kinds(double parameter) {
        double d = 1.0;
        int early = (int) d; // expect: "double" 'd' casted to lower precision
        long sum = 2L;
        int i = 3;
        Integer boxed = Integer.valueOf(4);
        char letter = 'c';
        take((int) parameter);
        take((int) field);
        take((int) (sum + i));
        take((int) i);
        take((int) boxed);
        take((byte) letter);
        take((int) (long) d); // expect: "double" 'd' casted to lower precision
        take((int) 2.5);
    }

    void remembered() {
        long first = 7L;
        long second = 8L;
        long third = 9L;
        take(0);
        int cast = (int) first; // expect: "long" 'first' casted to lower precision
        if ((short) second > 0) { // expect: "long" 'second' casted to lower precision
            take(1);
        }
        while ((byte) third > 0) { // expect: "long" 'third' casted to lower precision
            third = third - 1;
        }
    }

    static int take(int value) {
        return value;
    }
}
