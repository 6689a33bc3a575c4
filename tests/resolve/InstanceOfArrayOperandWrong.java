// A primitive left operand of instanceof still warns.
class ArrayTestsWrong {
    int[] numbers;

    boolean element() {
        return numbers[0] instanceof Object; // expect: 1st operand of instanceof must be class or interface.
    }
}
