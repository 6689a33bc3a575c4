// For statements nested in the parts of another for statement are checked too.
class FaultNested53 {
    int total;

    void nested(int[] values) {
        for (int i = 0; i < values.length; i++) {
            for (int j = 0; j < i; j++) // expect: Provide a block: "for ( ... ) { statement(s) }"
                total += values[j];
            for (int j = 0; j < i; j++) {
                for (int k = 0; k < j; k++) // expect: Provide a block: "for ( ... ) { statement(s) }"
                    total--;
            }
        }
        for (int i = 0; i < 2; i++) // expect: Provide a block: "for ( ... ) { statement(s) }"
            for (int j = 0; j < 2; j++) // expect: Provide a block: "for ( ... ) { statement(s) }"
                total++;
    }
}
