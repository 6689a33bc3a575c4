package pb;

public class D extends pa.A { }
