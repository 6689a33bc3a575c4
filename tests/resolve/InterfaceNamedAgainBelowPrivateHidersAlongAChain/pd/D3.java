package pd;
public class D3 extends pd.D2 { }
