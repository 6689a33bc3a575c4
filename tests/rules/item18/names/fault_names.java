// options: classnameregexp ^[A-Z][A-Za-z0-9]*$
// Latin-1 text. A class name with a letter beyond ASCII is shown with that letter.
class Café_class { // expect: Name of class 'Café_class' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
}
