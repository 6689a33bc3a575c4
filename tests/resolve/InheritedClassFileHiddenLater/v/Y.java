package v;

import ja.*;

// X here is the class file ja.X: package v has no X of its own.
public class Y extends X {
}
