package pd;
public class D6 extends pd.D5 { }
