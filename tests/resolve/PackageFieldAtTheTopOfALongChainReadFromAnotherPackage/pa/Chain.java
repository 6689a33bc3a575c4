package pa;
// A chain of 20 classes below C0, whose fields x and y are of package access; the bottom implements I.
class C1 extends C0 { }
class C2 extends C1 { }
class C3 extends C2 { }
class C4 extends C3 { }
class C5 extends C4 { }
class C6 extends C5 { }
class C7 extends C6 { }
class C8 extends C7 { }
class C9 extends C8 { }
class C10 extends C9 { }
class C11 extends C10 { }
class C12 extends C11 { }
class C13 extends C12 { }
class C14 extends C13 { }
class C15 extends C14 { }
class C16 extends C15 { }
class C17 extends C16 { }
class C18 extends C17 { }
class C19 extends C18 { }
class Bottom0 extends C19 implements I { }
