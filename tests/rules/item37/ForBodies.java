// For statements whose body is not a braced block.
public class ForBodies {
    int total;

    // The rule does not look into field initialisers, only into the anonymous class created there.
    Runnable task = new Runnable() {
        public void run() {
            for (int i = 0; i < 2; i++) // expect: Provide a block: "for ( ... ) { statement(s) }"
                total++;
        }
    };

    void bodies(int[] values, boolean ready) {
        for (int i = 0; i < values.length; i++) // expect: Provide a block: "for ( ... ) { statement(s) }"
            total += values[i];
        for (int i = 0; i < 3; i++); // expect: Provide a block: "for ( ... ) { statement(s) }"
        // Reported at the outer statement; the inner one has a braced body.
        for (int i = 0; i < 3; i++) // expect: Provide a block: "for ( ... ) { statement(s) }"
            for (int j = 0; j < 3; j++) {
                total++;
            }
        for (int i = 0; i < 3; i++) {
        }
        for (int i = 0; i < 3; i++) {
            total--;
        }
        // Nested in the braced body of another for statement: checked in turn.
        for (int i = 0; i < 3; i++) {
            for (int j = 0; j < i; j++) // expect: Provide a block: "for ( ... ) { statement(s) }"
                total--;
        }
        if (ready)
            for (int i = 0; i < 3; i++) // expect: Provide a block: "for ( ... ) { statement(s) }"
                total++;
        while (total > 0) {
            total--;
            for (int i = 0; i < 3; i++) // expect: Provide a block: "for ( ... ) { statement(s) }"
                total -= i;
        }
    }

    void local() {
        new Object() {
            int count() {
                int n = 0;
                for (int i = 0; i < 3; i++) n++; // expect: Provide a block: "for ( ... ) { statement(s) }"
                return n;
            }
        }.count();
    }
}
