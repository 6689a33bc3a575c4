// Lists, for every method call, constructor call (new, this(...), super(...)), field reference and type name of a
// set of sources, the declaration javac binds it to, in the line format that compare.py reads beside the
// resolver's own listing (resolve_corpus --bindings). The sources must compile: any error ends the run with
// status 1. A type name is listed where a type stands: a variable's, parameter's or method's type, a throws list,
// extends and implements, a cast, instanceof, a class literal, the class or array element type after new (the
// element class of an array type; primitive types are not listed), as "type BINARY" with the name's last
// identifier; a source type by its enclosing types joined by '$', a local class by its own name (no number), an
// anonymous class as "<anon>", as the resolver's listing names them.
//   java JavacBindings OUT RELEASE CLASSPATH [-sourcepath PATH] FILE... | @LISTFILE
// RELEASE: the Java release whose class library javac compiles against (--release). With -sourcepath, javac
// finds the sources of classes the named files use but that are not named there (only the named files are listed).
// A line holds, separated by tabs: the file, the line of the expression, the first and last line of the
// innermost statement, declaration or case around it (the last one: the line of the token after it), the kind,
// the name and the target (as in the resolver's listing); for a source target the lines of the declaration's
// header and the class its member is recorded under by a parser that names a member interface's members by the
// enclosing class; for a type, where it stands (field, local, parameter, catch, return, throws, extends,
// implements, cast, instanceof, class-literal, new, new-array; "initializer declaration" after new-array when
// the creation has an initializer and initializes a variable), "qualified" or "simple" for the name written,
// and "source" or "class-file" for the class named: the facts compare.py groups differences by.
import com.sun.source.tree.*;
import com.sun.source.util.*;
import com.sun.tools.javac.tree.JCTree;
import java.io.*;
import java.nio.charset.StandardCharsets;
import java.nio.file.*;
import java.util.*;
import javax.lang.model.element.*;
import javax.lang.model.type.*;
import javax.lang.model.util.*;
import javax.tools.*;

public class JavacBindings {
    public static void main(String[] args) throws Exception {
        int first = args.length > 4 && args[3].equals("-sourcepath") ? 5 : 3;
        if (args.length <= first) {
            System.err.println("usage: JavacBindings OUT RELEASE CLASSPATH [-sourcepath PATH] FILE... | @LISTFILE");
            System.exit(2);
        }
        List<String> files = new ArrayList<>();
        for (int i = first; i < args.length; i++) {
            if (args[i].startsWith("@")) {
                for (String line : Files.readAllLines(Paths.get(args[i].substring(1))))
                    if (!line.isEmpty())
                        files.add(line);
            } else {
                files.add(args[i]);
            }
        }
        JavaCompiler compiler = ToolProvider.getSystemJavaCompiler();
        DiagnosticCollector<JavaFileObject> diagnostics = new DiagnosticCollector<>();
        StandardJavaFileManager manager = compiler.getStandardFileManager(diagnostics, null, StandardCharsets.ISO_8859_1);
        // The corpora are old code: no annotation processing, no classes written, no warnings.
        List<String> options = new ArrayList<>(Arrays.asList(
            "--release", args[1], "-encoding", "ISO-8859-1", "-classpath", args[2], "-proc:none", "-implicit:none",
            "-nowarn", "-Xmaxerrs", "100000", "-XDsuppressNotes", "-Xlint:-options"));
        if (first == 5)
            options.addAll(Arrays.asList("-sourcepath", args[4]));
        JavacTask task = (JavacTask) compiler.getTask(null, manager, diagnostics, options, null,
                                                      manager.getJavaFileObjectsFromStrings(files));
        Iterable<? extends CompilationUnitTree> units = task.parse();
        task.analyze();
        int errors = 0;
        for (Diagnostic<? extends JavaFileObject> d : diagnostics.getDiagnostics())
            if (d.getKind() == Diagnostic.Kind.ERROR) {
                if (++errors <= 20)
                    System.err.println(d);
            }
        if (errors > 0) {
            System.err.println("javac: " + errors + " errors");
            System.exit(1);
        }
        long count = 0;
        try (PrintWriter out = new PrintWriter(new BufferedWriter(
                 new OutputStreamWriter(new FileOutputStream(args[0]), StandardCharsets.UTF_8)))) {
            Trees trees = Trees.instance(task);
            for (CompilationUnitTree unit : units) {
                Lister lister = new Lister(trees, task.getElements(), task.getTypes(), unit, out);
                lister.scan(unit, null);
                count += lister.count;
            }
        }
        System.out.println("javac bindings: " + files.size() + " files, " + count + " bindings");
    }

    static class Lister extends TreePathScanner<Void, Void> {
        final Trees trees;
        final Elements elements;
        final Types types;
        final CompilationUnitTree unit;
        final SourcePositions positions;
        final PrintWriter out;
        final String file;
        final String source;
        final Deque<long[]> anchors = new ArrayDeque<>();
        long count = 0;

        Lister(Trees trees, Elements elements, Types types, CompilationUnitTree unit, PrintWriter out)
            throws IOException {
            this.trees = trees;
            this.elements = elements;
            this.types = types;
            this.unit = unit;
            this.positions = trees.getSourcePositions();
            this.out = out;
            this.file = path(unit);
            this.source = unit.getSourceFile().getCharContent(true).toString();
        }

        static String path(CompilationUnitTree unit) {
            return Paths.get(unit.getSourceFile().toUri()).toString();
        }

        long line(CompilationUnitTree u, long position) {
            return position < 0 ? -1 : u.getLineMap().getLineNumber(position);
        }

        // Trees javac made itself (default constructors, implicit super() calls) have no end position.
        @Override
        public Void scan(Tree tree, Void p) {
            if (tree == null)
                return null;
            if (positions.getEndPosition(unit, tree) < 0 && !(tree instanceof CompilationUnitTree))
                return null;
            boolean anchor = tree instanceof StatementTree || tree instanceof CaseTree || tree instanceof CatchTree;
            // A group of case labels is one statement for the resolver, recorded after its last statement:
            // a case's range runs to the end of the switch.
            Tree end = tree instanceof CaseTree ? getCurrentPath().getLeaf() : tree;
            if (anchor)
                anchors.push(new long[] {line(unit, positions.getStartPosition(unit, tree)),
                                         line(unit, nextToken(positions.getEndPosition(unit, end)))});
            try {
                return super.scan(tree, p);
            } finally {
                if (anchor)
                    anchors.pop();
            }
        }

        // Where the token after position starts: a parser that records a statement when it has read the
        // token after it records that token's line.
        long nextToken(long position) {
            int at = (int) position;
            while (at < source.length()) {
                char c = source.charAt(at);
                if (Character.isWhitespace(c)) {
                    ++at;
                } else if (source.startsWith("//", at)) {
                    int end = source.indexOf('\n', at);
                    at = end < 0 ? source.length() : end;
                } else if (source.startsWith("/*", at)) {
                    int end = source.indexOf("*/", at + 2);
                    at = end < 0 ? source.length() : end + 2;
                } else {
                    break;
                }
            }
            return Math.min(at, Math.max(0, source.length() - 1));
        }

        void emit(Tree tree, String kind, String name, String target) {
            emit(tree, kind, name, target, anchors.isEmpty() ? new long[] {-1, -1} : anchors.peek());
        }

        void emit(Tree tree, String kind, String name, String target, long[] anchor) {
            long position = ((JCTree) tree).getPreferredPosition();
            out.println(file + "\t" + line(unit, position) + "\t" + anchor[0] + "\t" + anchor[1] + "\t" + kind + "\t" +
                        name + "\t" + target);
            ++count;
        }

        @Override
        public Void visitMethodInvocation(MethodInvocationTree node, Void p) {
            ExpressionTree select = node.getMethodSelect();
            String name = select instanceof IdentifierTree ? ((IdentifierTree) select).getName().toString()
                        : select instanceof MemberSelectTree ? ((MemberSelectTree) select).getIdentifier().toString()
                        : "?";
            Element element = trees.getElement(getCurrentPath());
            boolean constructor = name.equals("this") || name.equals("super");
            emit(node, constructor ? "ctor" : "call", name, target(element));
            return super.visitMethodInvocation(node, p);
        }

        @Override
        public Void visitNewClass(NewClassTree node, Void p) {
            if (node.getClassBody() != null) {
                TypeElement anonymous =
                    (TypeElement) trees.getElement(new TreePath(getCurrentPath(), node.getClassBody()));
                TypeMirror base = anonymous.getInterfaces().isEmpty() ? anonymous.getSuperclass()
                                                                      : anonymous.getInterfaces().get(0);
                Element baseElement = types.asElement(base);
                emit(node, "new", "<new>", "anon " + (baseElement != null && trees.getPath(baseElement) != null
                                                          ? simpleName(baseElement)
                                                          : binaryName(types.erasure(base))));
            } else {
                emit(node, "new", "<new>", target(trees.getElement(getCurrentPath())));
            }
            // The enclosing instance, the class named, the arguments and the body, in the order written.
            scan(node.getEnclosingExpression(), p);
            typeReference(node.getIdentifier(), null, "new");
            scan(node.getIdentifier(), p);
            scan(node.getArguments(), p);
            scan(node.getClassBody(), p);
            return null;
        }

        // A type name written where a type stands (place), at the anchor (null: the statement around it): the
        // class it names, the element class of an array type; nothing for a primitive type.
        void typeReference(Tree tree, long[] anchor, String place) {
            while (tree instanceof ArrayTypeTree)
                tree = ((ArrayTypeTree) tree).getType();
            if (tree == null || positions.getEndPosition(unit, tree) < 0)
                return;
            String name;
            if (tree instanceof IdentifierTree)
                name = ((IdentifierTree) tree).getName().toString();
            else if (tree instanceof MemberSelectTree)
                name = ((MemberSelectTree) tree).getIdentifier().toString();
            else
                return;
            Element element = trees.getElement(new TreePath(getCurrentPath(), tree));
            String target = element instanceof TypeElement ? "type " + typeName((TypeElement) element) : "unresolved";
            String facts = place + (tree instanceof MemberSelectTree ? " qualified" : " simple") +
                           (element != null && trees.getPath(element) != null ? " source" : " class-file");
            emit(tree, "type", name, target + "\t" + facts, anchor != null ? anchor
                                                         : anchors.isEmpty() ? new long[] {-1, -1} : anchors.peek());
        }

        // The binary name with the enclosing types joined by '$', a local class without its number and an
        // anonymous class as "<anon>".
        static String typeName(TypeElement type) {
            if (type.getNestingKind() == NestingKind.TOP_LEVEL)
                return type.getQualifiedName().toString();
            Element outer = type.getEnclosingElement();
            while (outer != null && !(outer instanceof TypeElement))
                outer = outer.getEnclosingElement();
            String own = simpleName(type);
            return outer == null ? own : typeName((TypeElement) outer) + "$" + own;
        }

        long[] lines(long first, long last) {
            return new long[] {line(unit, first), line(unit, last)};
        }

        @Override
        public Void visitClass(ClassTree node, Void p) {
            if (!node.getSimpleName().toString().isEmpty()) {
                // The header runs to its opening brace.
                long end = ((JCTree) node).getPreferredPosition();
                if (node.getExtendsClause() != null)
                    end = Math.max(end, positions.getEndPosition(unit, node.getExtendsClause()));
                for (Tree type : node.getImplementsClause())
                    end = Math.max(end, positions.getEndPosition(unit, type));
                long brace = end;
                while (brace < source.length() && source.charAt((int) brace) != '{')
                    brace = Math.max(brace + 1, nextToken(brace + 1));
                long[] header = lines(positions.getStartPosition(unit, node), brace);
                // An interface's header extends what a class's implements.
                typeReference(node.getExtendsClause(), header, "extends");
                for (Tree type : node.getImplementsClause())
                    typeReference(type, header, node.getKind() == Tree.Kind.INTERFACE ? "extends" : "implements");
            }
            return super.visitClass(node, p);
        }

        @Override
        public Void visitMethod(MethodTree node, Void p) {
            long start = positions.getStartPosition(unit, node);
            long end = node.getBody() != null ? positions.getStartPosition(unit, node.getBody())
                                              : positions.getEndPosition(unit, node);
            long[] header = lines(start, end);
            if (node.getReturnType() != null)
                typeReference(node.getReturnType(), header, "return");
            for (VariableTree parameter : node.getParameters())
                typeReference(parameter.getType(),
                              lines(positions.getStartPosition(unit, parameter),
                                    nextToken(positions.getEndPosition(unit, parameter))),
                              "parameter");
            for (ExpressionTree type : node.getThrows())
                typeReference(type, header, "throws");
            return super.visitMethod(node, p);
        }

        @Override
        public Void visitVariable(VariableTree node, Void p) {
            // Parameters are listed with their method's header.
            Tree parent = getCurrentPath().getParentPath().getLeaf();
            if (!(parent instanceof MethodTree))
                typeReference(node.getType(), null,
                              parent instanceof ClassTree ? "field" : parent instanceof CatchTree ? "catch" : "local");
            return super.visitVariable(node, p);
        }

        @Override
        public Void visitTypeCast(TypeCastTree node, Void p) {
            typeReference(node.getType(), null, "cast");
            return super.visitTypeCast(node, p);
        }

        @Override
        public Void visitInstanceOf(InstanceOfTree node, Void p) {
            scan(node.getExpression(), p);
            typeReference(node.getType(), null, "instanceof");
            scan(node.getType(), p);
            return null;
        }

        @Override
        public Void visitNewArray(NewArrayTree node, Void p) {
            Tree parent = getCurrentPath().getParentPath().getLeaf();
            boolean declaration = parent instanceof VariableTree && ((VariableTree) parent).getInitializer() == node;
            typeReference(node.getType(), null,
                          "new-array" + (node.getInitializers() != null && declaration ? " initializer declaration" : ""));
            return super.visitNewArray(node, p);
        }

        @Override
        public Void visitIdentifier(IdentifierTree node, Void p) {
            field(node, node.getName().toString(), null);
            return super.visitIdentifier(node, p);
        }

        @Override
        public Void visitMemberSelect(MemberSelectTree node, Void p) {
            if (node.getIdentifier().contentEquals("class"))
                typeReference(node.getExpression(), null, "class-literal");
            field(node, node.getIdentifier().toString(), node.getExpression());
            return super.visitMemberSelect(node, p);
        }

        void field(Tree node, String name, ExpressionTree qualifier) {
            if (name.equals("this") || name.equals("super") || name.equals("class"))
                return;
            Element element = trees.getElement(getCurrentPath());
            if (element == null || (element.getKind() != ElementKind.FIELD && element.getKind() != ElementKind.ENUM_CONSTANT))
                return;
            if (qualifier != null && name.equals("length")) {
                TypeMirror type = trees.getTypeMirror(new TreePath(getCurrentPath(), qualifier));
                if (type != null && type.getKind() == TypeKind.ARRAY) {
                    emit(node, "field", name, "length");
                    return;
                }
            }
            emit(node, "field", name, target(element));
        }

        String binaryName(TypeMirror type) {
            if (type.getKind() == TypeKind.DECLARED)
                return elements.getBinaryName((TypeElement) ((DeclaredType) type).asElement()).toString();
            return type.toString();
        }

        String descriptor(TypeMirror type) {
            type = types.erasure(type);
            switch (type.getKind()) {
            case BOOLEAN: return "Z";
            case BYTE: return "B";
            case CHAR: return "C";
            case DOUBLE: return "D";
            case FLOAT: return "F";
            case INT: return "I";
            case LONG: return "J";
            case SHORT: return "S";
            case VOID: return "V";
            case ARRAY: return "[" + descriptor(((ArrayType) type).getComponentType());
            case DECLARED: return "L" + binaryName(type).replace('.', '/') + ";";
            default: return "?" + type;
            }
        }

        static String simpleName(Element type) {
            String name = type.getSimpleName().toString();
            return name.isEmpty() ? "<anon>" : name;
        }

        // The class a member is recorded under when members of an interface nested in a class are named by
        // the innermost enclosing class.
        static String parsedOwner(TypeElement owner) {
            Element e = owner;
            while (e != null && e.getKind() == ElementKind.INTERFACE)
                e = e.getEnclosingElement();
            return e instanceof TypeElement ? simpleName(e) : simpleName(owner);
        }

        String target(Element element) {
            if (element == null)
                return "unresolved";
            if (!(element.getEnclosingElement() instanceof TypeElement))
                return "unresolved " + element.getKind();
            TypeElement owner = (TypeElement) element.getEnclosingElement();
            boolean constructor = element.getKind() == ElementKind.CONSTRUCTOR;
            String name = constructor ? "<init>" : element.getSimpleName().toString();
            TreePath declaration = trees.getPath(element);
            if (declaration == null) {
                // The members of arrays (clone) belong to a class of javac's own; they are Object's.
                String ownerName = owner.getQualifiedName().toString().equals("Array")
                                       ? "java.lang.Object" : elements.getBinaryName(owner).toString();
                String text = "class " + ownerName + "." + name;
                if (element instanceof ExecutableElement) {
                    ExecutableElement method = (ExecutableElement) element;
                    StringBuilder d = new StringBuilder("(");
                    for (VariableElement parameter : method.getParameters())
                        d.append(descriptor(parameter.asType()));
                    d.append(")").append(constructor ? "V" : descriptor(method.getReturnType()));
                    return text + d;
                }
                return text + " " + descriptor(element.asType());
            }
            CompilationUnitTree where = declaration.getCompilationUnit();
            Tree tree = declaration.getLeaf();
            if (constructor && elements.getOrigin(element) == Elements.Origin.MANDATED)
                return "default " + path(where) + " " + simpleName(owner);
            long start = line(where, positions.getStartPosition(where, tree));
            long headerEnd = line(where, positions.getEndPosition(where, tree));
            if (tree instanceof MethodTree && ((MethodTree) tree).getBody() != null)
                headerEnd = line(where, positions.getStartPosition(where, ((MethodTree) tree).getBody()));
            long at = line(where, ((JCTree) tree).getPreferredPosition());
            return "src " + path(where) + ":" + at + " " + simpleName(owner) + "." + name + "\t" + start + "-" +
                headerEnd + "\t" + parsedOwner(owner);
        }
    }
}
