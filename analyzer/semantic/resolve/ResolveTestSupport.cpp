// Test support for the resolver's tests: the JDK class jar, the fixture annotations and the file orders.
#include "ResolveTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <utility>

namespace fs = std::filesystem;

const std::string& jdkClassJar()
{
    static const std::string jar = [] {
        std::string dir = std::string(BM_BINARY_DIR) + "/resolve-fixtures";
        std::string out = dir + "/jdk.jar";
        fs::create_directories(dir);
        // Several test processes may start at once: the first builds the jar under the lock.
        std::string command =
            "cd '" + dir +
            "' && flock jdk.lock sh -c '"
            "test -s jdk.jar && exit 0; rm -rf image && "
            "jimage extract --dir image --include \"regex:/java.base/java/(lang|util|io)/.*\\.class\" "
            "$(dirname $(dirname $(readlink -f $(command -v javac))))/lib/modules && "
            "cd image/java.base && jar -cf ../../jdk.part . && cd ../.. && mv jdk.part jdk.jar && rm -rf image'"
            " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 || !fs::exists(out)) {
            // The build requires a JDK: a jar that cannot be made is a broken test set-up, never a skip.
            std::fprintf(stderr,
                         "the JDK class jar %s could not be made from the runtime image of the JDK whose "
                         "javac is on PATH\n",
                         out.c_str());
            std::exit(1);
        }
        return out;
    }();
    return jar;
}

namespace {

std::string unescapeAnnotation(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 't')) {
            out += text[i + 1] == 'n' ? '\n' : '\t';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Start of the next annotation at or after from, with its marker's length and whether it is unlocated;
// npos when none follows.
size_t nextAnnotation(const std::string& line, size_t from, size_t& markerLength, bool& unlocated)
{
    static const std::string located = "// expect: ";
    static const std::string unlocatedMarker = "// expect unlocated: ";
    size_t a = line.find(located, from);
    size_t b = line.find(unlocatedMarker, from);
    unlocated = b < a;
    markerLength = unlocated ? unlocatedMarker.size() : located.size();
    return unlocated ? b : a;
}

}  // namespace

bool readFixtureAnnotations(const std::string& file, std::vector<FixtureAnnotation>& annotations)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t markerLength;
        bool unlocated;
        size_t at = nextAnnotation(line, 0, markerLength, unlocated);
        while (at != std::string::npos) {
            size_t start = at + markerLength;
            size_t nextLength;
            bool nextUnlocated;
            size_t next = nextAnnotation(line, start, nextLength, nextUnlocated);
            std::string text = line.substr(start, next == std::string::npos ? std::string::npos : next - start);
            if (next != std::string::npos)
                while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
                    text.pop_back();
            annotations.push_back({unlocated ? -1 : number, unescapeAnnotation(text)});
            at = next;
            markerLength = nextLength;
            unlocated = nextUnlocated;
        }
    }
    return true;
}

std::vector<FileOrder> fileOrders(const std::vector<std::filesystem::path>& files)
{
    std::vector<FileOrder> orders{{"forward", files}, {"reverse", {files.rbegin(), files.rend()}}};
    // Fisher-Yates over the engine's fixed sequence (std::shuffle's own steps differ between libraries); a
    // shuffle that repeats an order already taken gives way to the next seed.
    constexpr size_t Shuffles = 4;
    for (unsigned seed = 2, taken = 0; taken < Shuffles && seed < 64; ++seed) {
        std::vector<std::filesystem::path> shuffled = files;
        std::mt19937 random(seed);
        for (size_t i = shuffled.size(); i > 1; --i)
            std::swap(shuffled[i - 1], shuffled[random() % i]);
        bool known = false;
        for (const FileOrder& order : orders)
            known = known || order.files == shuffled;
        if (known)
            continue;
        orders.push_back({"shuffled with seed " + std::to_string(seed), std::move(shuffled)});
        ++taken;
    }
    if (orders[1].files == orders[0].files)
        orders.erase(orders.begin() + 1);  // a single file
    return orders;
}
