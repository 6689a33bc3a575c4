// Doc comments where the grammar takes none are read as ordinary comments, as javac reads them.
class Messages {
    static final String[][] contents = {
        /** An entry's comment inside an array initializer. */
        { "one", "first" },
        { "two", /** inside the inner initializer */ "second" }
    };

    int sum(int a, int b) {
        return a + b;
    }

    int calls() {
        int total = sum(/** first argument */ 1, 2);
        total = sum(total, /**
                             * second argument, over lines
                             */ 3);
        total = total + /** an operand */ 4;
        if (/** a condition */ total > 0)
            return /** a returned value */ total;
        return 0;
    }
}
