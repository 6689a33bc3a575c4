class Dims {
    String[] a, b, c[];

    void m(Object obj, Object[] array) {
        if (obj instanceof Object[]) {
            for (int i = 0; i < array.length; i++) {
            }
        }
        boolean matrix = obj instanceof String[][];
        int after = 0;
        String[] x, y;
        Object[] made = new Object[] {obj};
        Object[] cast = (Object[]) obj;
        int last = 1;
    }
}
