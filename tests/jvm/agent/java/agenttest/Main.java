package agenttest;

import com.velmoria.dbc.Dbc;

// Run with the JVMTI test agent: prints what Greeting says and the runtime port the server announced.
public class Main {
    public static void main(String[] args) {
        System.loadLibrary("viduvorov");
        System.out.println(Greeting.text());
        System.out.println("runtime port " + Dbc.getRuntimePort());
    }
}
