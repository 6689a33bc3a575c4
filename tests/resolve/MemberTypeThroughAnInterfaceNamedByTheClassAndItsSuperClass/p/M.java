package p;
public interface M extends P, Q { }
