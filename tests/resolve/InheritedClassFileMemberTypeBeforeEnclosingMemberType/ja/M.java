package ja;

public class M extends A.b { }
