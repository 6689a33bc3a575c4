// A single-type import of p.Spec, met before or after the files of p.
package a;

import p.Spec;

class State {
    Spec spec;
    Class kind = Spec.class;
}
