package pa;

public class S extends ja.L { }
