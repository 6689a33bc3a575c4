package p;

class Product {
    int get() {
        return Returns.maker.made + Returns.maker.make().get();
    }
}
