// The superclass of the checked class, in a file of its own: its members are compared with the checked
// class's own members (items 5 and 6), never reported by themselves when another file is checked.
public class WalkBase {
    protected int shared;

    static void helper() {
    }
}
