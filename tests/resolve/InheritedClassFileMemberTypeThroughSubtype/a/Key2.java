package a;

public interface Key2 extends Face { }
