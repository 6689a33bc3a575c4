// Imports the source class pa.Key by its name: the parser meets that source before pa/U.java when this
// unit comes first.
package a;

import pa.Key;

public class Item {
    int k(Key key) {
        return key.m();
    }
}
