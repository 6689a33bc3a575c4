// Type names bound to source classes, class-file classes, nested class-file classes and nothing. The
// header of a top-level class is resolved outside every positioned node: its warnings carry line -1.
import java.util.List;
import java.util.Map;

class TypeNames {
    List names;
    Map.Entry entry;
    java.util.Map.Entry qualified;
    java.io.File file;
    Later later;
    String[] words;
    Missing missing; // expect: Unable to resolve class or interface "Missing" // expect: Bad type for declaration
    Inner inner;

    class Inner {
        TypeNames outer;
    }
}

class Later extends TypeNames {
    TypeNames.Inner nested;
}

class Broken extends Nowhere { // expect unlocated: Unable to resolve class or interface "Nowhere" // expect unlocated: Bad parent for class Broken
}

class Wrong implements TypeNames { // expect unlocated: Class Wrong cannot implement *class* TypeNames
}

interface Shape extends Later { // expect unlocated: Interface Shape cannot extend *class* Later
}
