// Only the method with the interface method's parameter types implements it.
interface Sized {
    void resize(int width);

    void resize(int width, int height);

    void rename(String name);

    void clear();
}

class FaultOverloads implements Sized {
    public void resize(int width) { // expect: Provide body of 'resize()' or declare this as an "abstract". 
    }

    public void resize(int width, int height) {
        resize(width);
    }

    public void resize(long width) {
    }

    public void rename(java.lang.String name) { // expect: Provide body of 'rename()' or declare this as an "abstract". 
    }

    public void rename(Object name) {
    }

    public void clear(int level) {
    }

    public void clear() {
        clear(0);
    }
}
