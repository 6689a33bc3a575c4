package a.b;
public interface pc {
    public class pa {
        public static void k() {}
    }
}
