package pd;
public class D1 extends pd.D0 { }
