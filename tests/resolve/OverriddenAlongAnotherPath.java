// An interface inheriting one method along two paths, where one declaration overrides the other (here with a
// narrower return type): the overriding one is called, whichever path the lookup meets first.
interface General {
    Object value();
}

interface Narrow extends General {
    String value();
}

interface GeneralFirst extends General, Narrow {
}

interface NarrowFirst extends Narrow, General {
}

class OverriddenUser {
    int lengths(GeneralFirst a, NarrowFirst b) {
        return a.value().length() + b.value().length();
    }

    void wrong(GeneralFirst a) {
        int n = a.value(); // expect: Illegal initialization type.
    }
}
