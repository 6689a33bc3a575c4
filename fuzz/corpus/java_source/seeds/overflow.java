//! warnings
class Overflow {
    int min = -2147483648;
    int twice = -(-2147483648);
    char bad = '\400';
    Object s = super.toString();
}
