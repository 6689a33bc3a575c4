package p;
public class KS implements A { }
