package pa;

public class T { public int a; }
