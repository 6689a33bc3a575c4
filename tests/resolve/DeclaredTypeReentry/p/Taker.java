package p;

// Through a parameter's type: binding the type of Taker.holder must not resolve Holder's body, whose
// method names Reader, whose body selects through Taker.holder.
public class Taker {
    static Holder holder;
}
