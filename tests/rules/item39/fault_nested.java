// For statements nested in the parts of another for statement are checked too.
class FaultNested60 {
    int total;

    void nested(int[] values) {
        int i;
        int j;
        for (i = 0; i < values.length; i++) {
            for (j = 0; j < i && values[j] != 0; j++); // expect: The "for" statement has an empty body
            if (i > 2) {
                for (j = 0; j < i; j++); // expect: The "for" statement has an empty body
            }
        }
        for (i = 0; i < 2; i++)
            for (j = 0; j < 2; j++) {
                for (int k = 0; k < j; k++); // expect: The "for" statement has an empty body
            }
    }
}
