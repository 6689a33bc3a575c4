package a.b;

public class D extends pb.C {
}
