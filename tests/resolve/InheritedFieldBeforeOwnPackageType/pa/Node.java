package pa;

public class Node { }
