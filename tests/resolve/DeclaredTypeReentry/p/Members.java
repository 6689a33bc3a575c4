package p;

// Through a member class: Members.outer's type is a class whose member class declares a local of a type
// whose body selects through Members.outer.
public class Members {
    static Outer outer;
}
