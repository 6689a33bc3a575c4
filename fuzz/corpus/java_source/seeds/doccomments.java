/** Unit comment, not kept. */

/**
 * The class.
 * @author someone
 */
class Documented {
    /** A field. */
    int field;

    /** First, with a tag.
     * @see Other */
    /** Second, whose tags join the first.
     * @since 1.0 */
    void both() {
        int before = 1;
        /** A comment between statements. */
        int after = 2;
    }

    /** No tags. */
    /** Replaces the one before. */
    int replaced;

    /** Member class. */
    class Member { }
}
