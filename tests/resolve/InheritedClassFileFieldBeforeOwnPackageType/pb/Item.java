package pb;

public class Item { }
