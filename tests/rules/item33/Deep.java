package item33;

// The members of a class nested twelve levels deep are not examined.
public class Deep {
    class Level2 {
        class Level3 {
            class Level4 {
                class Level5 {
                    class Level6 {
                        class Level7 {
                            class Level8 {
                                class Level9 {
                                    class Level10 {
                                        class Level11 {
                                            /** @memberEleven // expect: Unsupported Javadoc tag: @memberEleven
                                             */
                                            int y;
                                            /** @levelTwelve // expect: Unsupported Javadoc tag: @levelTwelve
                                             */
                                            class Level12 {
                                                /** @memberTwelve not examined */
                                                int x;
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
