package pd;
public class D9 extends pd.D8 { }
