// A class of package p named by class literals only.
package p;

public class Helper {
    Class own() {
        return Helper.class;
    }
}
