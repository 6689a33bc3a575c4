package pa;

public interface I { Object x = null; }
