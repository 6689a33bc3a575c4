package rule41;

/**
 * The comment of an interface is never examined.
 * @interfaceTag
 */
public interface Contract {
    /**
     * Its members' comments are.
     * @contractTag // expect: Unsupported Javadoc tag: @contractTag
     * @pre fine
     */
    void call();
}
