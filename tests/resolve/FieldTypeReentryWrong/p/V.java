package p;

// Selections through a field whose type's body is reached from the selections' own class: the names that
// the field's type does not declare are reported in every order of the files, the others bound.
public class V {
    static Cache cache;
}
