// A small Java class to try the analyser on: it compiles, and it has a few spots that coding rules flag.
import java.io.FileInputStream;
import java.io.IOException;

public class Hello {
    public static int Counter = 0;          // a public, non-final static field with a capitalised name

    public static void main(String[] args) throws IOException {
        String text = "";
        for (int i = 0; i < args.length; i++)
            text = text + args[i];          // string concatenation in a loop, a loop body without braces

        switch (args.length) {              // a switch without a default label
        case 0:
            System.out.println("Hello, world");
            break;
        case 1:
            System.out.println("Hello, " + text);
        }

        FileInputStream in = new FileInputStream("Hello.java");
        in.read();                          // a stream that is never closed
        Counter++;
    }
}
