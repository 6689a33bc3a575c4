// Tests of the JavaParser: written below.
