// p.IllegalArgumentException hides java.lang's: the unit's package comes before java.lang, in a throws clause
// as anywhere else.
package p;

class G {
    int next() throws IllegalArgumentException {
        return 0;
    }
}
