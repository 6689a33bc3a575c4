// Tests of the JavaParserMessage: written below.
