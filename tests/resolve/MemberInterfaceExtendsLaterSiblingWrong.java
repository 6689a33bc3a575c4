// A member interface extending a name that no class in scope declares still warns.
class SiblingWrong {
    interface First extends Missing { // expect unlocated: Unable to resolve class or interface "Missing" // expect unlocated: Bad interface for First
    }

    interface Second {
    }
}
