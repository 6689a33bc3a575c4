// Names that nothing binds: the parser shares one placeholder per name, the resolved tree keeps a node of
// its own for each use, also where a fault leaves part of an expression unresolved.
class UnboundNames {
    int[] numbers;

    class Box { Box(Object o) { } }

    void uses() {
        later = later + 1; // expect: Unable to resolve field "later" // expect: Illegal type in '+' expression. // expect: Illegal type in '=' expression.
        other = later + other; // expect: Unable to resolve field "other" // expect: Unable to resolve field "later" // expect: Illegal type in '+' expression. // expect: Illegal type in '=' expression.
        nothere(later, later + 1, later = later + 1); // expect: Unable to resolve function "nothere" // expect: Left hand side of call expression is bad
        missing.thing(later, other); // expect: Unable to resolve field "missing" // expect: Unable to resolve function thing // expect: Unable to resolve field "later" // expect: Unable to resolve field "other" // expect: CallExpr with bad lhs // expect: resolveOverloading: unable to identify call
        later[other] = other[later]; // expect: Unable to resolve field "later" // expect: Array reference of non-array type // expect: Unable to resolve field "other" // expect: Illegal type in '=' expression.
        numbers[later] = 1; // expect: Unable to resolve field "later" // expect: Array index must promote to integer type
        int first = nothere()[later]; // expect: Unable to resolve function "nothere" // expect: Left hand side of call expression is bad // expect: Array reference of non-array type // expect: Illegal initialization type.
        Object literal = Nowhere.Inner.class; // expect: Unable to resolve class or interface "Nowhere" // expect: Unable to resolve class or interface "Inner" // expect: Illegal right-hand side of scoped type
        Object anonymous = new Unknown(later, other) { int x; }; // expect: Unable to resolve class or interface "Unknown" // expect: Bad parent for class 1 // expect: Unable to resolve field "later" // expect: Unable to resolve field "other"
        Object created = new Unknown(later); // expect: Unable to resolve field "later" // expect: Unable to resolve class or interface "Unknown"
        Object qualified = nothing.new Inner(later); // expect: Unable to resolve field "nothing" // expect: Unable to resolve field "later" // expect: Unable to resolve class or interface "Inner"
        Object chain = Missing.field.more; // expect: Unable to resolve field "Missing" // expect: Unable to resolve field field // expect: Unable to resolve field more // expect: Illegal initialization type.
        Object nested = this.new Box(this.new Box(later, this.new Box(other))); // expect: Unable to resolve field "later" // expect: Unable to resolve field "other" // expect: Call to Box doesn't match available functions // expect: No valid constructor for type Box found
        Object nestedBodies = this.new Box(nothing.new Box(later) { int y = other; }); // expect: Unable to resolve field "nothing" // expect: Unable to resolve field "later" // expect: Unable to resolve field "other" // expect: Illegal initialization type.
    }
}
