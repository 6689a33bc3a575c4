package pb;

public class W extends U { }
