package p;
interface Up extends Top { }
interface Upper extends Up { }
interface Both extends Top, Upper, Other { }
interface Line extends Upper { }
