package pc;

public class String { }
