package pd;
public class D5 extends pd.D4 { }
