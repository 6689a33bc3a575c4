// Interfaces implemented by the classes of this folder, declared in the analysed sources.
public interface Task {
    void run();
    int size();
    void stop(int code);
    void pause();
}

interface SubTask extends Task {
    void resume();
}

interface Holder {
    // A class nested in the interface it implements: the interface is not collected inside itself again.
    class Inner implements Holder {
        public void hold() { // expect: Provide body of 'hold()' or declare this as an "abstract". 
        }
    }

    void hold();
}
