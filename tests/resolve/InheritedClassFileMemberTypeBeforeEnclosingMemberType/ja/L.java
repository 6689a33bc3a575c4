package ja;

public class L implements A { }
