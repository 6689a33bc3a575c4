package item33;

/**
 * The comment of an interface is examined like a class's.
 * @interfaceTag // expect: Unsupported Javadoc tag: @interfaceTag
 */
public interface Contract {
    /**
     * Its members' comments are.
     * @contractTag // expect: Unsupported Javadoc tag: @contractTag
     * @pre fine
     */
    void call();
}

// So is the comment of an interface nested in a class, reported in that class.
class Holder {
    /**
     * @nestedInterfaceTag // expect: Unsupported Javadoc tag: @nestedInterfaceTag
     * @since 1.0
     */
    interface Listener {
        /** @listenerTag // expect: Unsupported Javadoc tag: @listenerTag
         */
        void heard();
    }
}
