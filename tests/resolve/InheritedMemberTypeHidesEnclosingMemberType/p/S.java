package p;

public class S extends q.J { }
