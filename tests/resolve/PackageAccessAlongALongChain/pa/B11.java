package pa;

public class B11 extends B10 { }
