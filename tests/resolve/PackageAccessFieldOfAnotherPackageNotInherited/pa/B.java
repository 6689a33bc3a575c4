package pa;

public class B extends A implements I { }
