package pa;

public class B extends A { }
