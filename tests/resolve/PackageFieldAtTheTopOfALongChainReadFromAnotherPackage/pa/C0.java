package pa;
public class C0 { int x; Object y; }
