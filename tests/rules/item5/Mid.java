package item5;

public class Mid extends Base {
    int x; // expect: "protected" or "public" field 'x' hides a field in ancestor class Base
    private int own;
}
