// A class of the package named like a member type the bottom of the chain inherits: never the one it means.
package p;

class T {
    int m() { return 9; }
}
