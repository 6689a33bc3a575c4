package p;
public class S implements I, M { }
