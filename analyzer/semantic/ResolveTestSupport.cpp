// Test support for the resolver's tests: the JDK class jar and the recording sink.
#include "ResolveTestSupport.h"

#include <cstdlib>
#include <filesystem>


namespace fs = std::filesystem;

const std::string& jdkClassJar()
{
    static const std::string jar = [] {
        std::string dir = std::string(BM_BINARY_DIR) + "/resolve-fixtures";
        std::string out = dir + "/jdk.jar";
        fs::create_directories(dir);
        // Several test processes may start at once: the first builds the jar under the lock.
        std::string command =
            "cd '" + dir + "' && flock jdk.lock sh -c '"
            "test -s jdk.jar && exit 0; rm -rf image && "
            "jimage extract --dir image --include \"regex:/java.base/java/(lang|util|io)/.*\\.class\" "
            "$(dirname $(dirname $(readlink -f $(command -v javac))))/lib/modules && "
            "cd image/java.base && jar -cf ../../jdk.part . && cd ../.. && mv jdk.part jdk.jar && rm -rf image'"
            " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0 && fs::exists(out) ? out : std::string();
    }();
    return jar;
}

void RecordingSink::post(Message m)
{
    std::string line;
    std::string text;
    m->lookup("line", line);
    m->lookup("message", text);
    texts.push_back(line + ": " + text);
    kinds.push_back(m->name());
}

