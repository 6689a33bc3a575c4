package p;

// The class-file field's type is java.util.Locale, named by its qualified name in the class file, whichever
// class first reaches the field: p.Locale does not shadow it.
class User {
    String language() {
        return java.util.Locale.ENGLISH.getLanguage();
    }

    int own(Locale mine) {
        return mine.own() + java.util.Locale.ENGLISH.getCountry().length();
    }
}
