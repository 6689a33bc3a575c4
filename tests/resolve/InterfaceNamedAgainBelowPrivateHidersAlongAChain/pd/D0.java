package pd;
public class D0 extends pd.R2 { }
