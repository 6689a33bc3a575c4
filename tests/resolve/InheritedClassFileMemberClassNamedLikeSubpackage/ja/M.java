package ja;

public class M implements Item { }
