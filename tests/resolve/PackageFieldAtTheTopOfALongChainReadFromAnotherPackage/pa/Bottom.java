package pa;
public class Bottom extends Bottom0 { }
