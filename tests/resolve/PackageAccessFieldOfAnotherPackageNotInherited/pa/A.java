package pa;

public class A { Object x; }
