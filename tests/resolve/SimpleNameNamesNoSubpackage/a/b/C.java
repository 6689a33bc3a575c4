// A class of the package a.b, a subpackage of a.
package a.b;

public class C { }
