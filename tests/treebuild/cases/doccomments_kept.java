// Declarations keep their doc comments next to doc comments that the grammar cannot take.
/** The class. */
class Kept {
    /** The table. */
    int[] table = { 1, /** ignored */ 2 };

    /** The method. */
    int get(int i) {
        /** A statement comment, dropped as before. */
        int v = table[/** ignored */ i];
        return v;
    }

    /** After the ignored ones. */
    int after;
}
