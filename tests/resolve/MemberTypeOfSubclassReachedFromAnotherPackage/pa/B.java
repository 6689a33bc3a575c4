package pa;
// A's member class T is of package access: from another package B.T is I's.
public class B extends A implements I {
}
