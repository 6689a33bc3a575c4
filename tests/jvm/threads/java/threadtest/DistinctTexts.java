package threadtest;

import COM.velmoria.util.UNative;

// Passes count distinct texts to natives that only look at them (getenv of names that are not set, hash
// checks of paths); whatever the count, the process's memory stays where a small count leaves it.
// args: count.
public class DistinctTexts {
    public static void main(String[] args) throws Exception {
        System.loadLibrary("qlautil");
        int count = Integer.parseInt(args[0]);
        String tail = "_" + "x".repeat(150);
        int found = 0;
        for (int i = 0; i < count; i++)
            if (UNative.getenv("NO_SUCH_VARIABLE_" + i + tail) != null) found++;
        System.out.println("calls " + count + " found " + found);
    }
}
