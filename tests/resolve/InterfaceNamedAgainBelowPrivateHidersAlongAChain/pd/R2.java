package pd;
public class R2 extends R1 implements pa.J { }
