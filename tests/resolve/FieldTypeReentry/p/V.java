package p;

// Binding the type of V.cache resolves Cache's header only: Cache's body names Store, whose body selects
// through V.cache, so a body resolved from there would meet V.cache with its type still unbound.
public class V {
    static Cache cache;
}
