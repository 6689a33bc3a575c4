// Members that the class files do not have are still reported, also through a qualified member class (a
// missing member is looked for as a member class first).
class QualifiedNestedClassFilesWrong {
    Object missingField() {
        return java.lang.Character.UnicodeBlock.NO_SUCH_BLOCK; // expect: Unable to resolve class or interface "NO_SUCH_BLOCK" // expect: Unable to resolve field NO_SUCH_BLOCK
    }

    Object missingClass() {
        return java.util.jar.Attributes.Nothing.VALUE; // expect: Unable to resolve class or interface "Nothing" // expect: Unable to resolve field Nothing // expect: Unable to resolve field VALUE
    }
}
