package ja;

public class Item implements Base { }
