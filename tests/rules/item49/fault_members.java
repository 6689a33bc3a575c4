// Only the class's own fields and methods are its members: those of another class that a constructor
// uses are not.
class FaultMembers70 {
    int depth;

    FaultMembers70(Lender lender) {
        lender.amount = 1;
        lender.lend();
        depth = lender.amount;
    }

    void take(int amount, boolean lend, int depth) { // expect: Parameter 'depth' overrides member with the same name
    }
}

class Lender {
    int amount;

    void lend() {
    }
}
