class Expressions {
    Object all(int a, int b, int[] arr, Object o) {
        a = -5;
        a = -(-5);
        a = +5;
        long l = -5L;
        l = +5L;
        double d = -1.5;
        float f = 1.5f;
        d = 1e3;
        char c = '\0';
        c = 'A';
        a = b = 3;
        a = a - b - 1;
        a = (a);
        o = (String) o;
        o = (int[]) o;
        o = (String[]) o;
        a = (int) 2.5;
        o = int.class;
        o = String[].class;
        o = new int[3][];
        o = new int[] {1, 2};
        o = new String[][] {{"x"}};
        a = arr.length;
        o = arr.clone();
        boolean t = o instanceof final String;
        t = a < b || a > b && !t;
        a = t ? 1 : 2;
        o = this.toString();
        o = super.toString();
        a = 0x10 + 010 + 'b';
        return "text";
    }
}
