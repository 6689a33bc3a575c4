// Implements pa's Shape, named under its package: what Shape means in U stays as it is.
package pb;

abstract class V implements pa.Shape {
}
