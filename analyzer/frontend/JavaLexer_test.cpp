// Tests of the JavaLexer: written below.
