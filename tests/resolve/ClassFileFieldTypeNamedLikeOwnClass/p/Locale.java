package p;

// A class of the package named like the class-file type of a class-file field (java.util.Locale.ENGLISH).
class Locale {
    int own() {
        return 0;
    }
}
