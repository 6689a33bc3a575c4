interface NoConstructors {
    NoConstructors() { }
}
