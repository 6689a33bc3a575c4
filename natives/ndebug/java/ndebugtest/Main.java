package ndebugtest;

import COM.velmoria.kovra.NDebug;

// Calls the natives named by its arguments, in order.
public class Main {
  public static void main(String[] args) {
    for (String a : args) {
      switch (a) {
        case "text": NDebug.println("x"); break;
        case "wide": NDebug.println("\u00e9\u20ac"); break;
        case "nulltext": NDebug.println((String) null); break;
        case "int": NDebug.println(5); break;
        case "negative": NDebug.println(-2147483648); break;
        case "breakpoint": NDebug.breakpoint(); break;
        case "show": NDebug.show(new Object()); break;
        case "core": NDebug.coreDump(); break;
        default: throw new IllegalArgumentException(a);
      }
    }
  }
}
