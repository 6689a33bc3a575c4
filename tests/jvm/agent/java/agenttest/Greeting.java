package agenttest;

// The class the agent hands to the server: its constant "plain" becomes "instrumented".
public class Greeting {
    public static String text() {
        return "plain";
    }
}
