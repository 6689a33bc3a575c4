package a;

public class X { }
