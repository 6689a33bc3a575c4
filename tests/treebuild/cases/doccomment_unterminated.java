// A doc comment the grammar cannot take and that never ends is an unterminated comment.
class Open {
    int[] a = { 1, /** never closed
