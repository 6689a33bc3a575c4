class Statements {
    int run(int x, int[] values) {
        int i = 0, j;
        if (x > 0)
            x++;
        else if (x < 0) {
            x--;
        }
        if (x == 1)
            a: b: x++;
        outer:
        for (i = 0, j = 1; i < 10; i++, j++) {
            while (j > 0) {
                if (j == 3) continue outer;
                if (j == 4) break outer;
                j--;
            }
        }
        for (;;) ;
        for (final int k = 0; k < 1; ) break;
        do {
            x += 2;
        } while (x < 100);
        switch (x) {
        case 1:
        case 2:
            x = 3;
            break;
        default:
            x = 4;
        case 5:
        }
        switch (x) { }
        switch (x) { case 7: }
        try {
            x = values[0];
        } catch (RuntimeException e) {
            x = -1;
        } catch (Error e);
        finally {
            x = 0;
        }
        synchronized (this) {
            x = values.length;
        }
        ;
        1;
        final long big = 12L;
        return x;
    }
}
