package installtest;

import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.TreeSet;

// Loads every library named by its arguments (absolute paths), in order, then prints the path of every
// shared library of the process that one of them brought in, as the dynamic linker mapped it: one per line,
// sorted, each once.
public class LoadAll {
  public static void main(String[] args) throws Exception {
    TreeSet<String> names = new TreeSet<>();
    for (String path : args) {
      System.load(path);
      names.add(Paths.get(path).getFileName().toString());
    }
    TreeSet<String> mapped = new TreeSet<>();
    for (String line : Files.readAllLines(Paths.get("/proc/self/maps"))) {
      int slash = line.indexOf('/');
      if (slash < 0) continue;
      String file = line.substring(slash);
      if (names.contains(Paths.get(file).getFileName().toString())) mapped.add(file);
    }
    for (String file : mapped) System.out.println(file);
  }
}
