package pc;

public class String extends ja.Item { }
