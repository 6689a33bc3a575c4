package com.nowhere.app;

import com.nowhere.Thing;
import com.nowhere.stuff.*;

class InMissingPackage {
    Thing t;
}
