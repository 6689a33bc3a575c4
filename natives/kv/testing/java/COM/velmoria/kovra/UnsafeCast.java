// Unchecked conversions of a reference to the types the test runtime needs.
package COM.velmoria.kovra;

public class UnsafeCast {
    public static native String toString(Object o);
    public static native StringBuffer toStringBuffer(Object o);
    public static native java.util.Hashtable toHashtable(Object o);
    public static native java.util.StringTokenizer toStringTokenizer(Object o);
    public static native java.util.Vector toVector(Object o);
    public static native java.util.Properties toProperties(Object o);
    public static native Runtime toRuntime(Object o);
    public static native Thread toThread(Object o);
    public static native java.awt.Component toComponent(Object o);
    public static native java.awt.Choice toChoice(Object o);
    public static native java.awt.List toList(Object o);
    public static native java.awt.Menu toMenu(Object o);
    public static native java.awt.Scrollbar toScrollbar(Object o);
    public static native java.awt.TextArea toTextArea(Object o);
    public static native java.awt.TextComponent toTextComponent(Object o);
    public static native java.awt.TextField toTextField(Object o);
    public static native java.awt.Label toLabel(Object o);
    public static native java.awt.FontMetrics toFontMetrics(Object o);
    public static native java.applet.Applet toApplet(Object o);
}
