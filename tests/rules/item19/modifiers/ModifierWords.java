// One instance field per kind of access, for the modifier words of the naming rules.
public class ModifierWords {
    public int Public_field;
    protected int Protected_field;
    private int Private_field;
    int Package_field;
    final int Final_package_field = 1;
    public final int Public_final_field = 2;
    transient int Transient_field;
}
