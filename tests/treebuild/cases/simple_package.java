package single;

class InSinglePackage {
    Object inside = org.Missing;
}
