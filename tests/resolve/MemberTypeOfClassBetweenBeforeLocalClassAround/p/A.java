package p;
public class A { public static class L { public int a() { return 1; } } }
