// A report outside expression statements does not hide the next nested assignment there.
package item60;

class FaultOutside {
    int after(int a, int b, int c) {
        while ((a = b = 1) > 0) { // expect: Do not nest "=" inside of "="
        }
        if ((a = b += 2) > c) { // expect: Do not nest "+=" inside of "="
        }
        for (; (a = c = 3) < 0;) { // expect: Do not nest "=" inside of "="
        }
        if ((a = 1) > 0 && (b = c = 2) > 0) { // expect: Do not nest "=" inside of "="
            return a = b = c; // expect: Do not nest "=" inside of "="
        }
        return a;
    }
}
