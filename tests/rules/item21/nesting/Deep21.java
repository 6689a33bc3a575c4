// options: localvariableregexp ^[a-z]
// Twelve levels of nested classes have their local variables checked; the thirteenth level is not
// visited, and a class after the deep nest is still reported under its own name.
public class Deep21 {
    void m() { int Local_1 = 0; } // expect: Name of local variable 'Local_1' does not match user specified regular expression '^[a-z]'
    class Level2 {
        void m() { int Local_2 = 0; } // expect: Name of local variable 'Local_2' does not match user specified regular expression '^[a-z]'
        class Level3 {
            void m() { int Local_3 = 0; } // expect: Name of local variable 'Local_3' does not match user specified regular expression '^[a-z]'
            class Level4 {
                void m() { int Local_4 = 0; } // expect: Name of local variable 'Local_4' does not match user specified regular expression '^[a-z]'
                class Level5 {
                    void m() { int Local_5 = 0; } // expect: Name of local variable 'Local_5' does not match user specified regular expression '^[a-z]'
                    class Level6 {
                        void m() { int Local_6 = 0; } // expect: Name of local variable 'Local_6' does not match user specified regular expression '^[a-z]'
                        class Level7 {
                            void m() { int Local_7 = 0; } // expect: Name of local variable 'Local_7' does not match user specified regular expression '^[a-z]'
                            class Level8 {
                                void m() { int Local_8 = 0; } // expect: Name of local variable 'Local_8' does not match user specified regular expression '^[a-z]'
                                class Level9 {
                                    void m() { int Local_9 = 0; } // expect: Name of local variable 'Local_9' does not match user specified regular expression '^[a-z]'
                                    class Level10 {
                                        void m() { int Local_10 = 0; } // expect: Name of local variable 'Local_10' does not match user specified regular expression '^[a-z]'
                                        class Level11 {
                                            void m() { int Local_11 = 0; } // expect: Name of local variable 'Local_11' does not match user specified regular expression '^[a-z]'
                                            class Level12 {
                                                void m() { int Local_12 = 0; } // expect: Name of local variable 'Local_12' does not match user specified regular expression '^[a-z]'
                                                class Level13 {
                                                    void m() { int Local_13 = 0; }
                                                    class Level14 {
                                                        void m() { int Local_14 = 0; }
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
        void m() { int Local_after = 0; } // expect: Name of local variable 'Local_after' does not match user specified regular expression '^[a-z]'
    }
}
