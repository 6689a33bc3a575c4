package a.b;
public class C implements pc {}
