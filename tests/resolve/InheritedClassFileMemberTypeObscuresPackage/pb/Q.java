package pb;
public class Q extends a.b.C {}
