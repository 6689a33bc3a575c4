// options: exceptionregexp Exception$
// Exception classes nested twelve deep are checked; the thirteenth level is not visited.
public class Deep1 extends Exception { // expect: Name of exception class 'Deep1' does not match user specified regular expression 'Exception$'
    class Deep2 extends Exception { // expect: Name of exception class 'Deep2' does not match user specified regular expression 'Exception$'
        class Deep3 extends Exception { // expect: Name of exception class 'Deep3' does not match user specified regular expression 'Exception$'
            class Deep4 extends Exception { // expect: Name of exception class 'Deep4' does not match user specified regular expression 'Exception$'
                class Deep5 extends Exception { // expect: Name of exception class 'Deep5' does not match user specified regular expression 'Exception$'
                    class Deep6 extends Exception { // expect: Name of exception class 'Deep6' does not match user specified regular expression 'Exception$'
                        class Deep7 extends Exception { // expect: Name of exception class 'Deep7' does not match user specified regular expression 'Exception$'
                            class Deep8 extends Exception { // expect: Name of exception class 'Deep8' does not match user specified regular expression 'Exception$'
                                class Deep9 extends Exception { // expect: Name of exception class 'Deep9' does not match user specified regular expression 'Exception$'
                                    class Deep10 extends Exception { // expect: Name of exception class 'Deep10' does not match user specified regular expression 'Exception$'
                                        class Deep11 extends Exception { // expect: Name of exception class 'Deep11' does not match user specified regular expression 'Exception$'
                                            class Deep12 extends Exception { // expect: Name of exception class 'Deep12' does not match user specified regular expression 'Exception$'
                                                class Deep13 extends Exception {
                                                    class Deep14 extends Exception {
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
}
