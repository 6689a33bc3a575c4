package jb;
public class Ob {
    Object T = null;
    protected static class T { public T() { } public int m() { return 0; } }
}
