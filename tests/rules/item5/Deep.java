package item5;

// Thirteen nested classes: the twelfth is still checked, the thirteenth is not.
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
                                            class Level12 extends Base {
                                                int q; // expect: "protected" or "public" field 'q' hides a field in ancestor class Base
                                                class Level13 extends Base {
                                                    int q;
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
