// A class named for a static member before anything else resolved its header: the header is resolved
// first, so the member is found through the interfaces it extends.
class StaticUser {
    int f(int flags) { return flags | Flags.SPACE | Flags.TAB; }
    int g() { return Flags.Missing; } // expect: Unable to resolve field Missing
}

interface Flags extends BaseFlags, MoreFlags { }

interface BaseFlags { int SPACE = 1; }

interface MoreFlags { int TAB = 2; }
