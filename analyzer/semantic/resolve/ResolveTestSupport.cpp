// Test support for the resolver's tests: the JDK class jar, the fixture annotations and the file orders.
#include "ResolveTestSupport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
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

// The markers an annotation starts with. An annotation's text runs to the next marker on its line or to the
// line's end, so that one line may carry warnings and bindings together.
enum class Marker { Expect, ExpectUnlocated, Binds };
struct MarkerText {
    Marker marker;
    const char* text;
};
constexpr MarkerText Markers[] = {
    {Marker::Expect, "// expect: "}, {Marker::ExpectUnlocated, "// expect unlocated: "}, {Marker::Binds, "// binds: "}};

struct FoundMarker {
    size_t at = std::string::npos;
    size_t length = 0;
    Marker marker = Marker::Expect;
};

// The first marker at or after from; at is npos when none follows.
FoundMarker nextMarker(const std::string& line, size_t from)
{
    FoundMarker found;
    for (const MarkerText& m : Markers) {
        size_t at = line.find(m.text, from);
        if (at < found.at)
            found = {at, std::char_traits<char>::length(m.text), m.marker};
    }
    return found;
}

// Every annotation of the file, in file order, with the marker that introduced it.
bool readMarkedAnnotations(const std::string& file, std::vector<std::pair<Marker, FixtureAnnotation>>& annotations)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (FoundMarker at = nextMarker(line, 0); at.at != std::string::npos;) {
            size_t start = at.at + at.length;
            FoundMarker next = nextMarker(line, start);
            std::string text = line.substr(start, next.at == std::string::npos ? std::string::npos : next.at - start);
            if (next.at != std::string::npos)
                while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
                    text.pop_back();
            annotations.push_back(
                {at.marker, {at.marker == Marker::ExpectUnlocated ? -1 : number, unescapeAnnotation(text)}});
            at = next;
        }
    }
    return true;
}

bool readAnnotations(const std::string& file, bool bindings, std::vector<FixtureAnnotation>& annotations)
{
    std::vector<std::pair<Marker, FixtureAnnotation>> marked;
    if (!readMarkedAnnotations(file, marked))
        return false;
    for (auto& [marker, annotation] : marked)
        if ((marker == Marker::Binds) == bindings)
            annotations.push_back(std::move(annotation));
    return true;
}

}  // namespace

bool readFixtureAnnotations(const std::string& file, std::vector<FixtureAnnotation>& annotations)
{
    return readAnnotations(file, false, annotations);
}

bool readBindingAnnotations(const std::string& file, std::vector<FixtureAnnotation>& annotations)
{
    return readAnnotations(file, true, annotations);
}

namespace {

// The source line that a dump line marks as the start of a statement or declaration, or 0. A statement or
// declaration writes "@N" (a class "@N-M") after its kind, name and type; a declaration that an expression is
// bound to is written "Kind name @N" followed by " in=" or " : " (or inside another node's line, after "="),
// and marks nothing.
int markedLine(const std::string& line)
{
    size_t at = line.find(" @");
    if (at == std::string::npos || at + 2 >= line.size() || !std::isdigit(static_cast<unsigned char>(line[at + 2])))
        return 0;
    std::string before = line.substr(0, at);
    if (before.find('=') != std::string::npos)
        return 0;
    std::istringstream words(before);
    std::vector<std::string> tokens;
    for (std::string word; words >> word;)
        tokens.push_back(word);
    if (!tokens.empty() && tokens.front().back() == ':')
        tokens.erase(tokens.begin());  // a role such as "body:" or "init:"
    size_t end = at + 2;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
        ++end;
    bool range = end < line.size() && line[end] == '-';
    if (tokens.size() == 2 && !range)
        return 0;
    return std::atoi(line.c_str() + at + 2);
}

}  // namespace

std::map<int, std::vector<std::string>> dumpLinesBySourceLine(const std::string& dump)
{
    std::map<int, std::vector<std::string>> bySource;
    int current = 0;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (int marked = markedLine(line))
            current = marked;
        bySource[current].push_back(line);
    }
    return bySource;
}

std::vector<FileOrder> fileOrders(const std::vector<std::filesystem::path>& files)
{
    std::vector<FileOrder> orders{{"forward", files}, {"reverse", {files.rbegin(), files.rend()}}};
    // A few files are given in every order: which unit meets a name first is what a fault turns on.
    constexpr size_t EveryOrderUpTo = 4;
    if (files.size() > 2 && files.size() <= EveryOrderUpTo) {
        std::vector<size_t> positions(files.size());
        for (size_t i = 0; i < positions.size(); ++i)
            positions[i] = i;
        while (std::next_permutation(positions.begin(), positions.end())) {
            std::vector<std::filesystem::path> permuted;
            for (size_t i : positions)
                permuted.push_back(files[i]);
            if (permuted != orders[1].files)
                orders.push_back({"permutation " + std::to_string(orders.size() - 1), std::move(permuted)});
        }
        return orders;
    }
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
