// options: instancevariableregexp ^[a-z]
// Twelve levels of nested classes have their fields checked; the thirteenth level is not visited, and
// a class after the deep nest is still reported under its own name.
public class Deep19 {
    int Field_1; // expect: Name of non-"static" field 'Field_1' does not match user specified regular expression '^[a-z]'
    class Level2 {
        int Field_2; // expect: Name of non-"static" field 'Field_2' does not match user specified regular expression '^[a-z]'
        class Level3 {
            int Field_3; // expect: Name of non-"static" field 'Field_3' does not match user specified regular expression '^[a-z]'
            class Level4 {
                int Field_4; // expect: Name of non-"static" field 'Field_4' does not match user specified regular expression '^[a-z]'
                class Level5 {
                    int Field_5; // expect: Name of non-"static" field 'Field_5' does not match user specified regular expression '^[a-z]'
                    class Level6 {
                        int Field_6; // expect: Name of non-"static" field 'Field_6' does not match user specified regular expression '^[a-z]'
                        class Level7 {
                            int Field_7; // expect: Name of non-"static" field 'Field_7' does not match user specified regular expression '^[a-z]'
                            class Level8 {
                                int Field_8; // expect: Name of non-"static" field 'Field_8' does not match user specified regular expression '^[a-z]'
                                class Level9 {
                                    int Field_9; // expect: Name of non-"static" field 'Field_9' does not match user specified regular expression '^[a-z]'
                                    class Level10 {
                                        int Field_10; // expect: Name of non-"static" field 'Field_10' does not match user specified regular expression '^[a-z]'
                                        class Level11 {
                                            int Field_11; // expect: Name of non-"static" field 'Field_11' does not match user specified regular expression '^[a-z]'
                                            class Level12 {
                                                int Field_12; // expect: Name of non-"static" field 'Field_12' does not match user specified regular expression '^[a-z]'
                                                class Level13 {
                                                    int Field_13;
                                                    class Level14 {
                                                        int Field_14;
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

    class After {
        int Field_after; // expect: Name of non-"static" field 'Field_after' does not match user specified regular expression '^[a-z]'
    }
}
