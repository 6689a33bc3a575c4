package p;

// The same with member classes in one file: binding the type of cache must not resolve Cache's body.
public class V {
    Cache cache = new Cache();

    class Store {
        int size() {
            return cache.count;
        }
    }

    class Cache {
        int count;

        void init() {
            Store store = new Store();
        }
    }
}
