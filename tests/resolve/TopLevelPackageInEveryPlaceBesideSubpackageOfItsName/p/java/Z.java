package p.java;
public class Z {
}
