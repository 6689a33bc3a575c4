package p;

// A class of the package named String, as an XPath engine names its string() operation.
public class String {
    int length() { return 0; }
}
