package item51;

import item51.other.Exception;

// Derives from item51.other.Exception.
class Foreign extends Exception { // expect: Add to"Foreign" the suffix "Exception"
}

class ForeignException extends Exception {
}
