package ja;

public class Item { }
