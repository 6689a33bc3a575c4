package pb;

public class Q { public int q() { return 2; } }
