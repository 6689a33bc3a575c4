package rule72;

import rule72.other.Exception;

// Derives from rule72.other.Exception.
class Foreign extends Exception { // expect: Add to"Foreign" the suffix "Exception"
}

class ForeignException extends Exception {
}
