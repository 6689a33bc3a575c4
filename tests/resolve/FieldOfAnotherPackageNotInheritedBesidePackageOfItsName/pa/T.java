package pa;

public class T { public static int t() { return 1; } }
