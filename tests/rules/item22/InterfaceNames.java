// options: interfaceregexp ^I[A-Z]
// Interface names against "^I[A-Z]": top-level, member and nested interfaces; classes are not checked.
interface bad_top { // expect: Name of "interface" 'bad_top' does not match user specified regular expression '^I[A-Z]'
    interface nested_in_interface { // expect: Name of "interface" 'nested_in_interface' does not match user specified regular expression '^I[A-Z]'
    }
}

public class InterfaceNames {
    interface IGood {
    }

    interface member { // expect: Name of "interface" 'member' does not match user specified regular expression '^I[A-Z]'
    }

    class Inner {
        interface deeper { // expect: Name of "interface" 'deeper' does not match user specified regular expression '^I[A-Z]'
        }
    }
}
