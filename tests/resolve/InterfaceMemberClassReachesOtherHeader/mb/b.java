// The interface of mb named like the member class of ma.pa.
package mb;

public interface b {
    int m();
}
