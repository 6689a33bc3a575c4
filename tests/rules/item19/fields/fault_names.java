// options: instancevariableregexp ^[a-z][A-Za-z0-9]*$
// Latin-1 text. Field names are checked whole: a "$" is part of the name, and a letter beyond ASCII is
// shown as written.
class FaultNames19 {
    int a$Bad; // expect: Name of non-"static" field 'a$Bad' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
    int good$name; // expect: Name of non-"static" field 'good$name' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
    int Café; // expect: Name of non-"static" field 'Café' does not match user specified regular expression '^[a-z][A-Za-z0-9]*$'
}
