// A private field is not inherited: it hides Top's field of its name from every class below.
package p;

public class Near extends Top {
    private B x;
}
