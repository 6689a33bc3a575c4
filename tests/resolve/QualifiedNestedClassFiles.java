// Member classes of class files named with their packages: java.util.jar.Attributes.Name is the class file
// java/util/jar/Attributes$Name, and its static fields are selected through it.
class QualifiedNestedClassFiles {
    Object manifestVersion() {
        return java.util.jar.Attributes.Name.MANIFEST_VERSION;
    }

    Object latin() {
        return java.lang.Character.UnicodeBlock.BASIC_LATIN;
    }

    String text() {
        return java.util.jar.Attributes.Name.MANIFEST_VERSION.toString();
    }

    boolean same(java.util.jar.Attributes.Name name) {
        return name == java.util.jar.Attributes.Name.CLASS_PATH;
    }

    Object entry() {
        return java.util.Map.Entry.class;
    }
}
