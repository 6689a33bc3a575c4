// A member class's own field, declared below its use, used as the enclosing class's field still warns (its
// length is a field of an array, not a method).
class OwOuter {
    private String name = "outer";

    class Info {
        int length() { return name.length(); } // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call
        private int[] name = new int[0];
    }
}
