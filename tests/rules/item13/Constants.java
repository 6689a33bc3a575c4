// Interfaces of constants alone offer no method; beside an interface of methods, that one's still count.
interface Limits {
    int LOW = 0;
    int HIGH = 9;
}

interface Starter {
    int FIRST = 1;

    void start();
}

class OnlyConstants implements Limits {
    public void start() {
    }
}

class ConstantsAndMethods implements Limits, Starter {
    public void start() { // expect: Provide body of 'start()' or declare this as an "abstract". 
    }
}

class MethodsAndConstants implements Starter, Limits {
    public void start() { // expect: Provide body of 'start()' or declare this as an "abstract". 
    }
}
