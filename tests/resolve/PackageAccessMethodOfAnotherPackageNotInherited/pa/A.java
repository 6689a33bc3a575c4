package pa;

public class A { public Object m(long l) { return null; } }
