// options: classnameregexp ^[A-Z][A-Za-z0-9]*$
// Twelve levels of nested classes are checked; the thirteenth is not visited. A class after the deep
// nest is still reported under its own name.
public class Nesting {
    class level_2 { // expect: Name of class 'level_2' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
        class level_3 { // expect: Name of class 'level_3' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
            class level_4 { // expect: Name of class 'level_4' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
                class level_5 { // expect: Name of class 'level_5' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
                    class level_6 { // expect: Name of class 'level_6' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
                        class level_7 { // expect: Name of class 'level_7' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
                            class level_8 { // expect: Name of class 'level_8' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
                                class level_9 { // expect: Name of class 'level_9' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
                                    class level_10 { // expect: Name of class 'level_10' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
                                        class level_11 { // expect: Name of class 'level_11' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
                                            class level_12 { // expect: Name of class 'level_12' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
                                                class level_13 {
                                                    class level_14 {
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    class after_nest { // expect: Name of class 'after_nest' does not match user specified regular expression '^[A-Z][A-Za-z0-9]*$'
    }
}
