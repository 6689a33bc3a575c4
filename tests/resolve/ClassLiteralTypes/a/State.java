// A single-type import of p.Shape, met before or after the files of p.
package a;

import p.Shape;

class State {
    Shape shape;
    Class kind = Shape.class;
}
