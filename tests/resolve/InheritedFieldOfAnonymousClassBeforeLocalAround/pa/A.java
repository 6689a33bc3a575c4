package pa;
public class A { public J w; }
