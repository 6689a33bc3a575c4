package pd;
public class D8 extends pd.D7 { }
