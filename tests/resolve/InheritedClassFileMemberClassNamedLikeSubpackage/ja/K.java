package ja;

public class K extends M { }
