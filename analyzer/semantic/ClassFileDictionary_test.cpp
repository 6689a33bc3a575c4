// The class-file binding over javac-made class files and jar-made archives.
#include "ClassFileDictionary.h"

#include <gtest/gtest.h>
