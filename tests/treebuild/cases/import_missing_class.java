import org.demo.NotThere;

class AfterBadImport { }
