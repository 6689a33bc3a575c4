package a;

public class Key4 implements Face { }
