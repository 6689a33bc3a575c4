package pa;
public interface a {
    public class In {
        public static pa pa;
    }
}
