package pa;
public class T {
    public static java.util.zip.ZipFile a;
}
