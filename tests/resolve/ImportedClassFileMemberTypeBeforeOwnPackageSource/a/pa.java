// A class file whose member interface Key the unit pa/U.java imports by its name.
package a;

public class pa {
    public interface Key {
        int s = 3;

        int m();
    }
}
