package org.demo;

import org.demo.*;

class UsesHelper {
    int use() {
        return Helper.twice(2) + org.demo.Helper.twice(3);
    }
    Object member = org.Missing;
}
