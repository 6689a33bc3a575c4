// For statements with the empty statement as body.
public class EmptyFor {
    int total;

    void loops(int[] values) {
        int i;
        for (i = 0; i < values.length && values[i] != 0; i++); // expect: The "for" statement has an empty body
        for (i = 0; i < 3; i++) {
        }
        for (i = 0; i < 3; i++)
            total++;
        // Nested for statements are checked in turn.
        for (i = 0; i < 3; i++) {
            for (int j = 0; j < i; j++); // expect: The "for" statement has an empty body
        }
        for (i = 0; i < 3; i++)
            for (int j = 0; j < i; j++); // expect: The "for" statement has an empty body
        if (total > 0)
            for (i = 0; i < 3; i++) // expect: The "for" statement has an empty body
                ;
    }

    Runnable task = new Runnable() {
        public void run() {
            for (int k = 0; k < 3; k++); // expect: The "for" statement has an empty body
        }
    };
}
