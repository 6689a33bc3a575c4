// javac's side of the generated-program test (gen_programs.py), for many programs in one JVM: each program's
// library part is compiled into PROGRAM/lib.jar, its source part is compiled against that jar, and javac's
// bindings of the source part are listed in PROGRAM/javac.bindings (JavacBindings' line format).
//   java GenJavac RELEASE PROGRAM...     or   java GenJavac RELEASE -   (programs named on standard input)
// PROGRAM holds lib/ and src/, each a source root. A line that ends in the marker "//?" may be dropped: while
// javac reports errors only on such lines, they are blanked (line numbers stay) and the part is compiled again,
// and the sources are rewritten as they compiled. A program with any other error, or one whose source part javac
// refuses in the reversed order of its files, is discarded: PROGRAM/discarded says why, and no bindings are listed.
// Where PROGRAM/named lists some of the source part's files (paths below src/, one a line), javac then compiles those
// alone, every other one found through the class path (src/ on it beside lib.jar), and lists their bindings in
// PROGRAM/javac.named.bindings; when it refuses them so, PROGRAM/named.refused says why and nothing is listed.
import com.sun.source.tree.CompilationUnitTree;
import com.sun.source.util.JavacTask;
import com.sun.source.util.Trees;
import java.io.*;
import java.nio.charset.StandardCharsets;
import java.nio.file.*;
import java.util.*;
import java.util.jar.JarEntry;
import java.util.jar.JarOutputStream;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import javax.tools.*;

public class GenJavac {
    static final String MARKER = "//?";
    static final int ROUNDS = 12;

    public static void main(String[] args) throws Exception {
        if (args.length < 1) {
            System.err.println("usage: GenJavac RELEASE PROGRAM...");
            System.exit(2);
        }
        JavaCompiler compiler = ToolProvider.getSystemJavaCompiler();
        if (args.length == 2 && args[1].equals("-")) {
            serve(compiler, args[0]);
            return;
        }
        int kept = 0, discarded = 0;
        for (int i = 1; i < args.length; i++) {
            Path program = Paths.get(args[i]);
            String reason = build(compiler, args[0], program);
            if (reason == null) {
                ++kept;
            } else {
                ++discarded;
                Files.write(program.resolve("discarded"), reason.getBytes(StandardCharsets.UTF_8));
            }
        }
        System.out.println("javac: " + kept + " programs compiled, " + discarded + " discarded");
    }

    // PROGRAM "-": the programs are read from standard input, one a line, and each is answered by a line
    // "compiled" or "discarded" once done (for a tool that tries many variants of a program).
    static void serve(JavaCompiler compiler, String release) throws IOException {
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        for (String line; (line = in.readLine()) != null;) {
            Path program = Paths.get(line);
            String reason = build(compiler, release, program);
            if (reason != null)
                Files.write(program.resolve("discarded"), reason.getBytes(StandardCharsets.UTF_8));
            System.out.println(reason == null ? "compiled" : "discarded");
            System.out.flush();
        }
    }

    static List<Path> sources(Path root) throws IOException {
        if (!Files.isDirectory(root))
            return new ArrayList<>();
        try (Stream<Path> walk = Files.walk(root)) {
            return walk.filter(p -> p.toString().endsWith(".java")).sorted().collect(Collectors.toList());
        }
    }

    // null when the program compiled, else why it was discarded.
    static String build(JavaCompiler compiler, String release, Path program) throws IOException {
        try {
            return buildParts(compiler, release, program);
        } catch (RuntimeException | AssertionError e) {
            // javac itself fails on a few odd programs (a class named String in some shapes).
            return "javac failed: " + e;
        }
    }

    static String buildParts(JavaCompiler compiler, String release, Path program) throws IOException {
        Path classes = program.resolve("libclasses");
        Files.createDirectories(classes);
        String reason = compile(compiler, release, sources(program.resolve("lib")), "", classes, null);
        if (reason != null)
            return "library: " + reason;
        Path jar = program.resolve("lib.jar");
        writeJar(classes, jar);
        reason = compile(compiler, release, sources(program.resolve("src")), jar.toString(), null,
                         program.resolve("javac.bindings"));
        if (reason != null)
            return reason;
        // javac completes classes as it meets them: a name that a class's header names while the super types
        // of a class around it are still being completed may be read otherwise than the language reads it.
        // A program that javac accepts in one order of its files and refuses in another has no one meaning
        // to compare with.
        List<Path> reversed = sources(program.resolve("src"));
        Collections.reverse(reversed);
        String refusal = firstError(compiler, release, reversed, jar.toString());
        if (refusal != null)
            return "refused in the reversed order of its files: " + refusal;
        Path named = program.resolve("named");
        if (Files.exists(named)) {
            List<Path> files = new ArrayList<>();
            for (String line : Files.readAllLines(named, StandardCharsets.UTF_8))
                if (!line.isEmpty())
                    files.add(program.resolve("src").resolve(line));
            String partial = listNamed(compiler, release, files, jar + File.pathSeparator + program.resolve("src"),
                                       program.resolve("javac.named.bindings"));
            if (partial != null)
                Files.write(program.resolve("named.refused"), partial.getBytes(StandardCharsets.UTF_8));
        }
        return null;
    }

    // Compiles files as they are (no line dropped), the classes they use but do not name found through classPath,
    // and lists the bindings of files there; null when they compile, else javac's first error.
    static String listNamed(JavaCompiler compiler, String release, List<Path> files, String classPath, Path bindings)
        throws IOException {
        DiagnosticCollector<JavaFileObject> diagnostics = new DiagnosticCollector<>();
        StandardJavaFileManager manager = compiler.getStandardFileManager(diagnostics, null, StandardCharsets.UTF_8);
        List<String> options = Arrays.asList("--release", release, "-encoding", "UTF-8", "-classpath", classPath,
                                             "-proc:none", "-implicit:none", "-nowarn", "-XDsuppressNotes",
                                             "-Xlint:-options");
        JavacTask task = (JavacTask) compiler.getTask(null, manager, diagnostics, options, null,
                                                      manager.getJavaFileObjectsFromPaths(files));
        Iterable<? extends CompilationUnitTree> units = task.parse();
        task.analyze();
        for (Diagnostic<? extends JavaFileObject> d : diagnostics.getDiagnostics())
            if (d.getKind() == Diagnostic.Kind.ERROR)
                return (d.getSource() != null ? d.getSource().getName() + ":" + d.getLineNumber() + ": " : "") +
                       d.getMessage(null);
        list(task, units, bindings);
        return null;
    }

    // The first error javac reports on files, compiled as they are in their order; null when they compile.
    static String firstError(JavaCompiler compiler, String release, List<Path> files, String classPath)
        throws IOException {
        DiagnosticCollector<JavaFileObject> diagnostics = new DiagnosticCollector<>();
        StandardJavaFileManager manager = compiler.getStandardFileManager(diagnostics, null, StandardCharsets.UTF_8);
        List<String> options = Arrays.asList("--release", release, "-encoding", "UTF-8", "-classpath", classPath,
                                             "-proc:none", "-implicit:none", "-nowarn", "-XDsuppressNotes",
                                             "-Xlint:-options");
        JavacTask task = (JavacTask) compiler.getTask(null, manager, diagnostics, options, null,
                                                      manager.getJavaFileObjectsFromPaths(files));
        task.parse();
        task.analyze();
        for (Diagnostic<? extends JavaFileObject> d : diagnostics.getDiagnostics())
            if (d.getKind() == Diagnostic.Kind.ERROR)
                return (d.getSource() != null ? d.getSource().getName() + ":" + d.getLineNumber() + ": " : "") +
                       d.getMessage(null);
        return null;
    }

    // Compiles files, dropping marked lines that javac refuses, until they compile. With classes, writes the
    // class files there; with bindings, lists javac's bindings there.
    static String compile(JavaCompiler compiler, String release, List<Path> files, String classPath, Path classes,
                          Path bindings) throws IOException {
        if (files.isEmpty())
            return null;
        for (int round = 0; round < ROUNDS; round++) {
            DiagnosticCollector<JavaFileObject> diagnostics = new DiagnosticCollector<>();
            StandardJavaFileManager manager =
                compiler.getStandardFileManager(diagnostics, null, StandardCharsets.UTF_8);
            List<String> options = new ArrayList<>(Arrays.asList(
                "--release", release, "-encoding", "UTF-8", "-classpath", classPath, "-proc:none", "-implicit:none",
                "-nowarn", "-Xmaxerrs", "10000", "-XDsuppressNotes", "-Xlint:-options"));
            if (classes != null)
                options.addAll(Arrays.asList("-d", classes.toString()));
            JavacTask task = (JavacTask) compiler.getTask(
                null, manager, diagnostics, options, null,
                manager.getJavaFileObjectsFromPaths(files));
            Iterable<? extends CompilationUnitTree> units = task.parse();
            task.analyze();
            Map<Path, Set<Long>> refused = new HashMap<>();
            boolean errors = false;
            // An error on a line that may not be dropped may follow from one that may: those are dropped first.
            String firstRefusal = null;
            for (Diagnostic<? extends JavaFileObject> d : diagnostics.getDiagnostics()) {
                if (d.getKind() != Diagnostic.Kind.ERROR)
                    continue;
                errors = true;
                if (d.getSource() == null)
                    return d.getMessage(null);
                Path file = Paths.get(d.getSource().toUri());
                List<String> lines = Files.readAllLines(file, StandardCharsets.UTF_8);
                long line = d.getLineNumber();
                Set<Long> drop = refused.computeIfAbsent(file, f -> new TreeSet<>());
                if (line >= 1 && line <= lines.size() && lines.get((int) line - 1).endsWith(MARKER)) {
                    drop.add(line);
                } else if (!dropHeader(lines, line, drop) && firstRefusal == null) {
                    firstRefusal = file + ":" + line + ": " + d.getMessage(null);
                }
            }
            if (!errors) {
                if (classes != null)
                    task.generate();
                if (bindings != null)
                    list(task, units, bindings);
                return null;
            }
            refused.values().removeIf(Set::isEmpty);
            if (refused.isEmpty())
                return firstRefusal;
            for (Map.Entry<Path, Set<Long>> entry : refused.entrySet()) {
                List<String> lines = Files.readAllLines(entry.getKey(), StandardCharsets.UTF_8);
                for (long line : entry.getValue())
                    lines.set((int) line - 1, "");
                Files.write(entry.getKey(), lines, StandardCharsets.UTF_8);
            }
        }
        return "still refused after " + ROUNDS + " rounds of dropping lines";
    }

    // An error at a type's name (a cyclic inheritance) drops the supertypes below it when each has a line of its
    // own that may be dropped.
    static boolean dropHeader(List<String> lines, long line, Set<Long> drop) {
        long at = line + 1;
        while (at <= lines.size() && lines.get((int) at - 1).endsWith(MARKER))
            ++at;
        if (at == line + 1 || at > lines.size() || !lines.get((int) at - 1).trim().equals("{"))
            return false;
        for (long l = line + 1; l < at; l++)
            drop.add(l);
        return true;
    }

    static void list(JavacTask task, Iterable<? extends CompilationUnitTree> units, Path bindings)
        throws IOException {
        try (PrintWriter out = new PrintWriter(Files.newBufferedWriter(bindings, StandardCharsets.UTF_8))) {
            Trees trees = Trees.instance(task);
            for (CompilationUnitTree unit : units)
                new JavacBindings.Lister(trees, task.getElements(), task.getTypes(), unit, out).scan(unit, null);
        }
    }

    static void writeJar(Path classes, Path jar) throws IOException {
        List<Path> files;
        try (Stream<Path> walk = Files.walk(classes)) {
            files = walk.filter(Files::isRegularFile).sorted().collect(Collectors.toList());
        }
        try (JarOutputStream out = new JarOutputStream(Files.newOutputStream(jar))) {
            // A jar holds at least one entry.
            if (files.isEmpty()) {
                out.putNextEntry(new JarEntry("META-INF/"));
                out.closeEntry();
            }
            for (Path file : files) {
                out.putNextEntry(new JarEntry(classes.relativize(file).toString().replace(File.separatorChar, '/')));
                out.write(Files.readAllBytes(file));
                out.closeEntry();
            }
        }
    }
}
