package threadtest;

import COM.velmoria.util.JB;
import COM.velmoria.util.UNative;

// Texts longer than 4,095 characters reach the environment natives and the results store's path natives:
// each is set or built whole.
public class LongTexts {
    public static void main(String[] args) throws Exception {
        System.loadLibrary("qlautil");
        String value = "v".repeat(10000);
        int set = UNative.setenv("QLA_LONG_VALUE", value);
        String back = UNative.getenv("QLA_LONG_VALUE");
        System.out.println("long value " + set + " " + (back == null ? "null" : back.length() + " " + back.equals(value)));
        String name = "N".repeat(5000);
        set = UNative.setenv(name, "x");
        System.out.println("long name " + set + " " + UNative.getenv(name));
        String both = "b".repeat(70000);
        set = UNative.setenv(both, both);
        back = UNative.getenv(both);
        System.out.println("long both " + set + " " + (back == null ? "null" : back.length() + " " + back.equals(both)));
        String className = "a." + "C".repeat(3999);
        String report = JB.sreportPath(className);
        String suffix = "/" + className + ".rst/" + className + ".rep";
        String home = System.getenv("HOME");
        System.out.println("sreportPath " + report.startsWith(home) + " " + (report.length() - home.length()) + " "
                + report.endsWith(suffix) + " " + report.substring(home.length(), report.length() - suffix.length()));
        String kv0 = JB.skv0Path(className, "F", "/w");
        System.out.println("skv0Path " + kv0.equals("/w/results/F/" + className + ".rst/kv0"));
    }
}
