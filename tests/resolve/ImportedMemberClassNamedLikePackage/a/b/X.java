package a.b;

public class X { }
