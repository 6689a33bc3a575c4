package qlattest;

import COM.velmoria.util.JB;
import COM.velmoria.util.JBC;
import COM.velmoria.util.JBCSuppression;
import COM.velmoria.util.NativeCodeException;
import java.io.File;
import java.io.FileOutputStream;

// Drives the natives of libqlatutil; the first argument names the scenario.
public class Main {
    interface Call {
        Object run() throws Exception;
    }

    static void show(String label, Call call) {
        try {
            System.out.println(label + " " + call.run());
        } catch (NativeCodeException e) {
            System.out.println(label + ": NativeCodeException " + e.getMessage());
        } catch (Exception e) {
            System.out.println(label + ": " + e);
        }
    }

    static String entry(JBCSuppression s) {
        return s.getCl() + "|" + s.getMethod() + "|" + s.getException() + "|" + s.getComment();
    }

    public static void main(String[] args) throws Exception {
        String home = System.getenv("HOME");
        switch (args[0]) {
            case "paths":
                JB.nativeClinit();
                show("results folder made", () -> new File(home + "/.kovra_linux/results").isDirectory());
                show("userDir", () -> JB.userDir());
                show("resultsDirForClass", () -> JB.resultsDirForClass("a.B", null, null));
                show("stcPathTo", () -> JB.stcPathTo(null, "p.q.C", "T", ".java", "/w"));
                show("stcPathTo later", () -> JB.stcPathTo(null, "C", "T", ".java", "/v"));
                show("skv0Path", () -> JB.skv0Path("a.B", "F", "/w"));
                show("stkvPath", () -> JB.stkvPath("a.B", null, "/w"));
                show("smetricsPath", () -> JB.smetricsPath("a.B", null, "/w"));
                show("sstcPath", () -> JB.sstcPath("a.B", "p_", "/w"));
                show("stkvRulesOffPath", () -> JB.stkvRulesOffPath("x", null));
                show("stkvOvrcPath", () -> JB.stkvOvrcPath("o", null));
                show("resultsDir0", () -> JB.resultsDir0("/w"));
                show("resultsDirForFolder", () -> JB.resultsDirForFolder("./out"));
                show("scriptsDir", () -> JB.scriptsDir());
                show("stcPlainClassName", () -> JB.stcPlainClassName("T", "p.C"));
                show("ids", () -> JB.stcMethodName() + " " + JB.stcClassInitializationID() + " "
                        + JB.stcExplicitTestCasesID() + " " + JB.stcMethodInputsID() + " "
                        + JB.stcRestrictedInputsID() + " " + JB.stcExplicitTestCaseID(7) + " "
                        + JB.stcPrePostConditionID("x", null));
                show("getFlagResults", () -> JB.getFlagResults());
                JB.setFlagResults0("Mine");
                show("getFlagResults set", () -> JB.getFlagResults());
                show("sreportPath", () -> JB.sreportPath("a.B"));
                show("setFlagResults0 null", () -> { JB.setFlagResults0(null); return JB.getFlagResults(); });
                JB.setInstallationDir("/opt/kv");
                show("installationDir", () -> JB.installationDir());
                show("cleanJBFiles null", () -> JB.cleanJBFiles(null, null, null));
                File folder = new File(JB.resultsDirForClass("c.D", null, null));
                folder.mkdirs();
                new FileOutputStream(new File(folder, "kv0")).close();
                new FileOutputStream(new File(folder, "cov")).close();
                show("cleanJBFiles", () -> JB.cleanJBFiles("c.D", null, null) + " " + folder.exists());
                show("bad class", () -> JB.resultsDirForClass("../x", null, null));
                break;
            case "nohome":
                show("userDir", () -> JB.userDir());
                show("resultsDirForClass", () -> JB.resultsDirForClass("a.B", null, null));
                break;
            case "settings-write":
                JBC.clinit();
                JB.nativeClinit();
                show("defaults", () -> JBC.exceptionsInThrows() + " " + JBC.illegalArgumentExceptions() + " "
                        + JBC.explicitlyThrownExceptions() + " " + JBC.exceptionsCaughtByEmptyCatch() + " "
                        + JBC.trivialNPE() + " " + JBC.showAllClassesAccessed() + " " + JBC.showTestCases() + " "
                        + JBC.getSuppressionsTableSize());
                show("file before persist", () -> new File(home + "/.kovra_linux/persist/kovra.jbc").exists());
                JBC.addSuppressionsTableEntry("p.*", "m(int)", "java.lang.*", "first");
                JBC.addSuppressionsTableEntry("*", "n", "*", null);
                JBC.setShowTestCases(false);
                JBC.setTrivialNPE(false);
                JBC.setExecuteAutomatic(false);
                JBC.setExecuteUserDefined(true);
                JBC.setReportURE(false);
                JBC.setPerformART(true);
                JBC.setShowAllClassesAccessed(true);
                JBC.setExceptionsInThrows(true);
                JBC.setIllegalArgumentExceptions(true);
                JBC.setExplicitlyThrownExceptions(true);
                JBC.setExceptionsCaughtByEmptyCatch(false);
                JBCSuppression first = JBC.getSuppressionsTableEntry(0);
                show("entry 0", () -> entry(first));
                show("entry 0 again is new", () -> JBC.getSuppressionsTableEntry(0) != first);
                show("entry 2", () -> JBC.getSuppressionsTableEntry(2));
                JBC.persist();
                show("file after persist", () -> new File(home + "/.kovra_linux/persist/kovra.jbc").exists());
                JBC.clend();
                JBC.deleteSuppressionsTable();
                show("size after delete", () -> JBC.getSuppressionsTableSize());
                show("entry after delete", () -> entry(first));
                break;
            case "settings-read":
            case "settings-read-jbc-first":
                if (args[0].equals("settings-read")) {
                    JB.nativeClinit();
                    JBC.clinit();
                } else {
                    JBC.clinit();
                    JB.nativeClinit();
                }
                show("read", () -> JBC.showTestCases() + " " + JBC.trivialNPE() + " " + JBC.showAllClassesAccessed()
                        + " " + JBC.exceptionsCaughtByEmptyCatch() + " " + JBC.getSuppressionsTableSize());
                for (int i = 0; i < JBC.getSuppressionsTableSize(); ++i) {
                    final int k = i;
                    show("entry " + k, () -> entry(JBC.getSuppressionsTableEntry(k)));
                }
                break;
            case "jbc-first":
                JBC.clinit();
                JBC.setShowTestCases(false);
                JB.nativeClinit();
                JBC.clinit();
                show("showTestCases", () -> JBC.showTestCases());
                break;
            case "jb-first":
                JB.nativeClinit();
                JBC.setShowTestCases(false);
                JBC.clinit();
                show("showTestCases", () -> JBC.showTestCases());
                break;
            case "nulls":
                // Careless callers: every native given null texts, and table entries that name nothing.
                JB.nativeClinit();
                JBC.clinit();
                show("setInstallationDir", () -> { JB.setInstallationDir(null); return JB.installationDir(); });
                show("setFlagResults0", () -> { JB.setFlagResults0(null); return JB.getFlagResults(); });
                show("resultsDir0", () -> JB.resultsDir0(null).endsWith("/results"));
                show("resultsDirForClass", () -> JB.resultsDirForClass(null, null, null));
                show("sreportPath", () -> JB.sreportPath(null));
                show("resultsDirForFolder", () -> JB.resultsDirForFolder(null).endsWith("/results/Default"));
                show("sstcPath", () -> JB.sstcPath(null, null, null));
                show("skv0Path", () -> JB.skv0Path(null, null, null));
                show("stkvPath", () -> JB.stkvPath(null, null, null));
                show("smetricsPath", () -> JB.smetricsPath(null, null, null));
                show("stkvRulesOffPath", () -> JB.stkvRulesOffPath(null, null).substring(home.length()));
                show("stkvOvrcPath", () -> JB.stkvOvrcPath(null, null).substring(home.length()));
                show("stcPlainClassName", () -> JB.stcPlainClassName(null, null));
                show("stcPathTo", () -> JB.stcPathTo(null, null, null, null, null));
                show("stcPrePostConditionID", () -> JB.stcPrePostConditionID(null, null));
                show("cleanJBFiles", () -> JB.cleanJBFiles(null, null, null));
                show("addSuppressionsTableEntry", () -> {
                    JBC.addSuppressionsTableEntry(null, null, null, null);
                    return JBC.getSuppressionsTableSize() + " " + entry(JBC.getSuppressionsTableEntry(0));
                });
                show("entry -1", () -> JBC.getSuppressionsTableEntry(-1));
                show("entry 99", () -> JBC.getSuppressionsTableEntry(99));
                show("entry without handle", () -> entry(new JBCSuppression()));
                show("entry made-up handle", () -> {
                    JBCSuppression made = new JBCSuppression();
                    java.lang.reflect.Field handle = JBCSuppression.class.getDeclaredField("_native");
                    handle.setAccessible(true);
                    handle.setInt(made, 424242);
                    return entry(made);
                });
                System.out.println("survived");
                break;
            default:
                throw new IllegalArgumentException(args[0]);
        }
    }
}
