package pa;
public class Key {}
