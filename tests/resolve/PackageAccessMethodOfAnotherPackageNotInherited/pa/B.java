package pa;

public class B extends A { Object m(int i) { return null; } }
