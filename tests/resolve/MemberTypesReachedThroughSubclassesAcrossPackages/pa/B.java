package pa;
// A's protected P and y are not reached from another package's class that does not derive from A, its private Q
// from nowhere but A: there B's P, Q and y are I's.
public class B extends A implements I {
}
