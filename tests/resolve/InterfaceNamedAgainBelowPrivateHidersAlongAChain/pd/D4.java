package pd;
public class D4 extends pd.D3 { }
