// Fields named like types (as in a type system's class with static fields String, Object, ...) do not
// capture those names where a type stands: declarations, parameters, results, casts, allocations, class
// literals, instanceof, array types, super types, catch parameters and the type of a string literal. In
// an expression the inherited field is what the name means.
class FnType {
    public static final FnType String = new FnType();
    public static final FnType Object = new FnType();
    public static final FnType Exception = new FnType();
    public static final FnType Comparable = new FnType();
    public static final FnType Integer = new FnType();

    String describe() { return "type"; }
}

class FnStringType extends FnType {
    String name = "n";
    java.lang.String qualified = name;
    String[] names = new String[] { "a" };

    String trimmed() { return name.trim() + qualified.length() + names[0].length(); }
    Object convert(Object value) { return (String) value; }
    String make() { return new Integer(3).toString().concat("y"); }
    Class literal() { return String.class; }
    boolean isText(Object value) { return value instanceof String; }
    int literalLength() { return "abc".length(); }
    int caught() {
        try {
            return java.lang.Integer.parseInt(name);
        } catch (Exception e) {
            return e.getMessage().length();
        }
    }

    class Failure extends Exception implements Comparable {
        public int compareTo(Object other) { return getMessage().compareTo(other.toString()); }
    }

    FnType field() { return String; }
    String fieldMethod() { return String.describe(); }
}
