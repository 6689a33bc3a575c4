package pd;
public class D2 extends pd.D1 { }
