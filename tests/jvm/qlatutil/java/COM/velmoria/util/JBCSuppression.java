package COM.velmoria.util;

// One row of the suppression table: _native holds the handle of the native entry.
public class JBCSuppression {
    protected int _native;

    public JBCSuppression() {
    }

    public native String getCl();
    public native String getMethod();
    public native String getException();
    public native String getComment();
}
