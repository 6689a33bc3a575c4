// An array-typed left operand of instanceof: an array type is a reference type.
class ArrayTests {
    int[] numbers;

    boolean ints() {
        return numbers instanceof int[];
    }

    boolean strings(String[] s) {
        return s instanceof Object[];
    }

    boolean any(Object[][] grid) {
        return grid[0] instanceof Object && grid instanceof Cloneable;
    }
}
