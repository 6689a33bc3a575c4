// Tests of the JavaParserDriver: written below.
