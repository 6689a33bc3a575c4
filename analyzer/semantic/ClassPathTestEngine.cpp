// A parse engine for the class-path tests.
