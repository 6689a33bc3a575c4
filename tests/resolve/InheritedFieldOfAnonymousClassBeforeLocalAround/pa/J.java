package pa;
public class J { public int m() { return 2; } }
