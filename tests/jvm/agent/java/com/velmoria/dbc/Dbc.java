package com.velmoria.dbc;

// The native of viduvorov that this class declares: the runtime port the instrumentation server announced.
public class Dbc {
    public static native int getRuntimePort();
}
