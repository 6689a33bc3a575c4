package threadtest;

import COM.velmoria.util.JBC;
import COM.velmoria.util.JBCSuppression;
import COM.velmoria.util.NativeCodeException;

// Two threads use the process-wide suppression table at once. "add": both add entries and delete the
// table; "read": one reads entries and their texts while the other adds and deletes. A read of an entry
// whose table went meanwhile gets null or NativeCodeException. args: mode, count.
public class JbcTableRace {
    public static void main(String[] args) throws Exception {
        JBC.clinit();
        boolean read = args[0].equals("read");
        int count = Integer.parseInt(args[1]);
        Runnable adder = () -> {
            for (int i = 0; i < count; i++) {
                JBC.addSuppressionsTableEntry("C", "m", "E", "x");
                if (i % 3 == 0) JBC.deleteSuppressionsTable();
            }
        };
        Runnable reader = () -> {
            for (int i = 0; i < count * 10; i++) {
                try {
                    JBCSuppression s = JBC.getSuppressionsTableEntry(0);
                    if (s != null && !"C|m|E|x".equals(s.getCl() + "|" + s.getMethod() + "|" + s.getException() + "|" + s.getComment()))
                        throw new AssertionError("entry texts");
                } catch (NativeCodeException e) {
                    if (!e.getMessage().startsWith("invalid native object handle")) throw e;
                }
            }
        };
        Thread a = new Thread(adder), b = new Thread(read ? reader : adder);
        a.start(); b.start(); a.join(); b.join();
        JBC.deleteSuppressionsTable();
        System.out.println("size " + JBC.getSuppressionsTableSize());
        System.out.println("survived");
    }
}
