// The GUI launcher's class paths: the user class path from -cp, -classpath and CLASSPATH, the tool class
// path under the installation root, and the program arguments it adds.
#include "KovraguiDriver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "u_TestSupport.h"

namespace {

using qlatest::runInChild;

// The first part runs one launcher per table row and compares both class paths as a single string;
// the second checks the finished argument vector.
TEST(KovraguiDriver, ClassPathsAndProgramArguments)
{
    qlatest::startCore();
    bmtest::TempDir root;
    ::mkdir((root / "bin").c_str(), 0755);
    // The temporary stream is closed at the end of this statement, so the script is complete
    // before its mode is changed.
    std::ofstream(root / "bin/kovragui") << "#!/bin/sh\n";
    ::chmod((root / "bin/kovragui").c_str(), 0755);
    const std::string classes = root / "classes/";
    // The rows fix the precedence: -cp goes in front of the rest, while -classpath takes the place
    // of CLASSPATH. So a.jar with env.jar gives a.jar:env.jar, but -classpath b.jar hides env.jar.
    struct Case {
        std::vector<const char*> args;
        const char* classpath;  // CLASSPATH, null: unset
        const char* userCp;
    } cases[] = {
        {{"-cp", "a.jar", "-classpath", "b.jar"}, "env.jar", "a.jar:b.jar"},
        {{"-cp", "a.jar"}, "env.jar", "a.jar:env.jar"},
        {{"-classpath", "b.jar"}, "env.jar", "b.jar"},
        {{}, "env.jar", "env.jar"},
        {{"Main"}, nullptr, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::optional<std::string>>> env{{"PATH", root / "bin"}};
        // An empty optional stands for an unset variable, which differs from one set to an empty
        // string.
        env.push_back({"CLASSPATH", c.classpath ? std::optional<std::string>(c.classpath) : std::nullopt});
        qlatest::ChildResult child = runInChild(env, [&] {
            std::vector<char*> argv{const_cast<char*>("kovragui")};
            for (const char* a : c.args)
                argv.push_back(const_cast<char*>(a));
            // The closing null is part of the vector but not of argc, hence size() - 1 below.
            argv.push_back(nullptr);
            KovraguiDriver launcher(static_cast<int>(argv.size() - 1), argv.data());
            const char* userCp = launcher.getUserCp();
            // A null user class path is printed as empty text, because %s must not be given a null
            // pointer.
            std::printf("%s|%s", userCp ? userCp : "", launcher.getToolCp());
        });
        EXPECT_EQ(child.out, std::string(c.userCp) + "|" + classes + "gui.zip:" + classes + "kovra.zip:" + classes +
                                 "jchart.jar:" + classes + "jhelp.jar")
            << c.userCp << "\n"
            << child.err;
    }

    // -Zno_console: the program is javaw and the interface is told so as its last argument.
    qlatest::ChildResult child = runInChild({{"PATH", root / "bin"}}, [&] {
        // The count passed is 5, leaving out the closing null.
        const char* args[] = {"kovragui", "-Zno_console", "-Zjava_home", root.path().c_str(), "Main", nullptr};
        KovraguiDriver launcher(5, const_cast<char**>(args));
        char** argv = launcher.getArgv();
        int n = 0;
        while (argv[n] != nullptr)
            ++n;
        // Counting up to the null finds the end, so the last two entries must be the main class
        // and then the added option.
        std::printf("%s %s %s", argv[0], argv[n - 2], argv[n - 1]);
        u_Driver::freeArgv(argv);
    });
    EXPECT_EQ(child.out, root / "bin/javaw Main -no_console") << child.err;
}

}  // namespace
