// A class's own field is in scope in its whole body, also above its declaration: it hides the enclosing
// class's (and the super class's) field of the same name.
class OfOuter {
    private String name = "outer";
    private String encoding = "outer";

    class Info {
        int length() { return name.length; }
        private int[] name = new int[0];
    }

    private class EncodingImpl {
        int size() { return encoding.size(); }
        private final java.util.List encoding = new java.util.ArrayList();
    }

    class Deep {
        class Deeper {
            int length() { return name.length; }
        }
        int[] name;
    }

    Object anonymous() {
        return new Object() {
            public String toString() { return String.valueOf(name.length); }
            int[] name = new int[2];
        };
    }

    int outer() { return name.length(); }
}

class OfBase {
    String tag = "base";
}

class OfSub extends OfBase {
    int size() { return tag.length; }
    int[] tag;
}
