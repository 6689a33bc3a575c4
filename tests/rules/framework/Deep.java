// Twelve classes nested in one another: the walk enters eleven levels and skips the twelfth.
public class Deep {
    static int probe() {
        return 1;
    }
    void m() {
        probe(); // expect: probe in [Deep]
    }
    class D2 {
        void m() {
            probe(); // expect: probe in [D2]
        }
        class D3 {
            void m() {
                probe(); // expect: probe in [D3]
            }
            class D4 {
                void m() {
                    probe(); // expect: probe in [D4]
                }
                class D5 {
                    void m() {
                        probe(); // expect: probe in [D5]
                    }
                    class D6 {
                        void m() {
                            probe(); // expect: probe in [D6]
                        }
                        class D7 {
                            void m() {
                                probe(); // expect: probe in [D7]
                            }
                            class D8 {
                                void m() {
                                    probe(); // expect: probe in [D8]
                                }
                                class D9 {
                                    void m() {
                                        probe(); // expect: probe in [D9]
                                    }
                                    class D10 {
                                        void m() {
                                            probe(); // expect: probe in [D10]
                                        }
                                        class D11 {
                                            void m() {
                                                probe(); // expect: probe in [D11]
                                            }
                                            class D12 {
                                                void m() {
                                                    probe(); // the twelfth level is not walked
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
