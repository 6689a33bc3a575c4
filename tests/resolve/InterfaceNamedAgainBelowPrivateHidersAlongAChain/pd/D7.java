package pd;
public class D7 extends pd.D6 { }
