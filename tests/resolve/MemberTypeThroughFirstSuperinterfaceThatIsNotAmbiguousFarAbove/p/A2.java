package p;
public interface A2 extends C1 { }
