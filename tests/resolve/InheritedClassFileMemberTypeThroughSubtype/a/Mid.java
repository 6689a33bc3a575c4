package a;

public class Mid extends Item { }
