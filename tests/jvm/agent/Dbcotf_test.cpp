// The contract agent: the profiler-interface start-up through a test host over a real JVM with the Java
// stand-in server in each of its modes; -Xrunviduvorov in JDK 17; real class replacement through a JVMTI
// agent; and a table of hostile server replies against the class exchange, under the sanitizers.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "JavaSuite.h"
#include "LibUtil.h"
#include "ServerLink.h"
#include "dbcotf.h"
#include "Verbose.h"
#include "u_Connection.h"
#include "u_Heap.h"

namespace {

std::string folderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Runs argv with exactly env, standard output and error collected through files of folder.
ProgramRun runProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                      const std::string& folder)
{
    std::string outPath = folder + "/run.out", errPath = folder + "/run.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv, envp;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    for (const std::string& entry : env)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    ProgramRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

class Agent : public JavaSuite<Agent> {
public:
    static void addSources(JavaSandbox& sandbox) { sandbox.addSourceTree(BM_AGENT_JAVA); }

protected:
    // The environment of the host and the JVMs: java found in PATH, the stand-in's mode and log.
    static std::map<std::string, std::string> environment(const std::string& mode)
    {
        return {{"PATH", std::string(BM_JDK_BIN) + ":/usr/bin:/bin"}, {"OTF_MODE", mode}, {"OTF_LOG", logPath()}};
    }
    static std::string logPath() { return sandbox->work + "/server.log"; }
};

// The agent's trace texts of one start, class and shutdown, in their order.
void expectTraceInOrder(const std::string& trace)
{
    const char* texts[] = {
        "JVM_OnLoad: starting, options = test\n",
        "JVM_OnLoad: classpath = ",
        "initialize0: server will connect to port ",
        "Invoking OnTheFlyServer using:\n",
        "initialize0: waiting for pid ",
        "initialize0: server connected\n",
        "initialize0: _runtimePort = ",
        "JVM_OnLoad: OK\n",
        "instrument_class: in_len = ",
        "jvm_shut_down: waiting for OnTheFlyServer to finish\n",
        "jvm_shut_down: done\n",
    };
    size_t at = 0;
    for (const char* text : texts) {
        at = trace.find(std::string("V-dbcotf:"), at);
        at = at == std::string::npos ? at : trace.find(text, at);
        EXPECT_NE(at, std::string::npos) << text << "\n" << trace;
        if (at == std::string::npos)
            return;
    }
}

TEST_F(Agent, ExportedNativeNamesEqualJavacH)
{
    EXPECT_EQ(JavaSandbox::exportedNativeNames(BM_AGENT), sandbox->declaredNativeNames());
    EXPECT_EQ(sandbox->declaredNativeNames(), std::set<std::string>{"Java_com_velmoria_dbc_Dbc_getRuntimePort"});
}

TEST_F(Agent, ProfilerHostWithEachServerMode)
{
    struct Row {
        std::string mode;
        long waitMs;
        std::string out;
        std::string errPart;
        bool traced = false;  // the "dbcotf" channel on, written to a file
    };
    const std::string enabled = "JVM_OnLoad 0 enabled 35 47\n";
    const Row rows[] = {
        {"transform", 30000, enabled + "class replaced true allocations 1 plain false instrumented true\n", ""},
        {"error", 30000, enabled + "class replaced false allocations 0 plain true instrumented false\n", ""},
        {"unchanged", 30000, enabled + "class replaced false allocations 0 plain true instrumented false\n", ""},
        {"badshutdown", 30000, enabled + "class replaced true allocations 1 plain false instrumented true\n",
         "jvm_shut_down: expecting -1, got 5\n"},
        // A server that never connects is ended when the wait ends, whether or not its JVM is up by then.
        {"silent", 1500, "JVM_OnLoad -1 enabled 35 47\n",
         "Fennimart: could not connect to the Instrumentation Server\n"},
        // One that ends without connecting is noticed once it has ended, its command line logged, however long
        // its JVM takes to start.
        {"quit", 600000, "JVM_OnLoad -1 enabled 35 47\n",
         "Fennimart: could not connect to the Instrumentation Server\n"},
        {"transform", 30000, enabled + "class replaced true allocations 1 plain false instrumented true\n", "", true},
        // No java in PATH: the server's end is noticed without waiting out the connect wait.
        {"nojava", 600000, "JVM_OnLoad -1 enabled 35 47\n",
         "execvp: java: No such file or directory\nFennimart: could not connect to the Instrumentation Server\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        std::filesystem::remove(logPath());
        std::vector<std::string> env;
        for (const auto& [name, value] : environment(row.mode)) {
            env.push_back(name + "=" + (name == "PATH" && row.mode == "nojava" ? "/nonexistent" : value));
        }
        env.push_back("ASAN_OPTIONS=detect_leaks=0:handle_segv=0:allow_user_segv_handler=1");
        const std::string tracePath = sandbox->work + "/trace.out";
        std::filesystem::remove(tracePath);
        if (row.traced) {
            for (const char* entry : {"KOVRA_ITX=YES", "vdbcotf=ON"})
                env.push_back(entry);
            env.push_back("VL_CVERBOSE_OUTPUT=" + tracePath);
        }
        ProgramRun run = runProgram({BM_JVMPI_HOST, BM_AGENT, sandbox->classes,
                                     sandbox->classes + "/agenttest/Greeting.class", std::to_string(row.waitMs)},
                                    env, sandbox->work);
        EXPECT_EQ(run.status, 0) << run.err;
        if (row.traced) {
            // The server's command goes to standard output before the host's lines.
            std::smatch shown;
            ASSERT_TRUE(std::regex_search(run.out, shown,
                                          std::regex("^\\[java\\] \\[-classpath\\] \\[[^\\]]+\\] "
                                                     "\\[com.velmoria.dbc.drivers.OnTheFlyServer\\] "
                                                     "\\[-port\\] \\[[0-9]+\\] ")))
                << run.out;
            run.out = shown.suffix();
            expectTraceInOrder(readFile(tracePath));
        }
        EXPECT_EQ(run.out, row.out + "children none\n") << run.err;
        if (!row.errPart.empty()) {
            EXPECT_NE(run.err.find(row.errPart), std::string::npos) << run.err;
        }

        // The silent server may be ended before its JVM logs anything: the quit row shows its command line.
        if (row.mode == "nojava" || row.mode == "silent")
            continue;
        // The server's command line, as the stand-in read it from its own process.
        std::string log = readFile(logPath());
        std::smatch port;
        ASSERT_TRUE(std::regex_search(log, port, std::regex("-port ([0-9]+)\n"))) << log;
        EXPECT_GE(std::stoi(port[1]), 1235);
        EXPECT_EQ(log.rfind("command java -classpath " + sandbox->classes +
                                " com.velmoria.dbc.drivers.OnTheFlyServer -port " + port[1].str() + "\n",
                            0),
                  0u)
            << log;
        if (row.mode != "quit") {
            EXPECT_TRUE(std::regex_search(log, std::regex("\nclass [0-9]+ null\n"))) << log;
        }
    }
}

TEST_F(Agent, XrunInJdk17HasNoProfilerInterface)
{
    // -Xrun libraries are looked up by the loader's own search, not java.library.path.
    std::map<std::string, std::string> env = environment("transform");
    env["LD_LIBRARY_PATH"] = folderOf(BM_AGENT);
    JavaRun run = sandbox->run("-Xrunviduvorov", {"-version"}, env, {}, {BM_AGENT});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("Fennimart: error obtaining jvmpi interface pointer\n"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("-Xrun library failed to init: viduvorov"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("version"), std::string::npos) << run.out;  // the VM did not start
}

TEST_F(Agent, JvmtiAgentReplacesClassesThroughTheExportedService)
{
    struct Row {
        std::string mode;
        std::string options;  // the JDK home for the server, the connect wait
        std::string greeting;
        std::string errPart;
    };
    const std::string jdkHome = folderOf(BM_JDK_BIN);
    const Row rows[] = {
        {"transform", jdkHome + ",", "instrumented", ""},
        {"error", ",", "plain", "agent: agenttest/Greeting: cannot instrument"},
        // The agent ends a server that never connects when the wait ends, maybe before its JVM is up: one
        // that ends without connecting is noticed once it has ended, its command line logged.
        {"silent", ",5000", "plain",
         "agent: agenttest/Main: Automatic instrumentation failed: could not connect to the Instrumentation Server\n"
         "agent: agenttest/Greeting: Automatic instrumentation failed: could not connect to the Instrumentation "
         "Server\n"},
        {"quit", ",600000", "plain",
         "agent: agenttest/Main: Automatic instrumentation failed: could not connect to the Instrumentation Server\n"
         "agent: agenttest/Greeting: Automatic instrumentation failed: could not connect to the Instrumentation "
         "Server\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        std::filesystem::remove(logPath());
        JavaRun run = sandbox->run("-agentpath:" + std::string(BM_JVMTI_AGENT) + "=" + row.options, {"agenttest.Main"},
                                   environment(row.mode), {folderOf(BM_AGENT)}, {BM_AGENT});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.jniComplaints(), "");
        EXPECT_NE(run.err.find(row.errPart), std::string::npos) << run.err;
        std::string log = readFile(logPath());
        std::smatch announced;
        bool connected = std::regex_search(log, announced, std::regex("runtime port ([0-9]+)\n"));
        EXPECT_EQ(connected, row.mode != "silent" && row.mode != "quit") << log;
        EXPECT_EQ(run.out, row.greeting + "\nruntime port " + (connected ? announced[1].str() : "0") + "\n") << run.err;
        // One server per process, even when it never connects.
        EXPECT_EQ(log.find("command java"), log.rfind("command java")) << log;
        if (row.mode == "silent")
            continue;
        // With a JDK home, its tools archive leads the class path and the home is passed on.
        std::string toolsJar = row.options[0] == '/' ? jdkHome + "/lib/tools.jar:" : "";
        std::string jdkPath = row.options[0] == '/' ? " -jdk_path " + jdkHome : "";
        EXPECT_TRUE(std::regex_search(log, std::regex("^command java -classpath " + toolsJar + sandbox->classes +
                                                      " com.velmoria.dbc.drivers.OnTheFlyServer -port [0-9]+" +
                                                      jdkPath + " -kovra\n")))
            << log;
        if (!connected)
            continue;
        EXPECT_NE(log.find(" agenttest/Greeting\n"), std::string::npos) << log;
        EXPECT_NE(log.find("shutdown\n"), std::string::npos) << log;
    }
}

// --- Hostile replies against the class exchange, over a real loopback connection.

std::string word(int32_t value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xff);
    return bytes;
}

// Plays the server: announces port 7777, reads the one request, answers with reply, and closes. Told to
// say nothing, it ends its sending side at once and closes when the listener has closed.
void hostileServer(int port, bool announce, size_t requestBytes, const std::string& reply)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = static_cast<uint16_t>(port);  // the listener's number, stored as the listener stores it
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && announce) {
        std::string first = word(7777);
        send(fd, first.data(), first.size(), MSG_NOSIGNAL);
        std::string request(requestBytes, '\0');
        size_t got = 0;
        while (got < requestBytes) {
            ssize_t n = recv(fd, request.data() + got, requestBytes - got, 0);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    } else {
        shutdown(fd, SHUT_WR);
        char byte;
        while (recv(fd, &byte, 1, 0) > 0) { }
    }
    close(fd);
}

// The exported service called carelessly: without its result places it returns null at once, and without
// the class bytes it names (or with a negative length) it fails with its own text; no server is started.
TEST(AgentService, CallsWithoutBytesOrResultPlacesFailAtOnce)
{
    char bytes[] = "CAFE";
    char name[] = "a/B";
    char unset[] = "unset";
    struct Row {
        const char* name;
        char* bytes;
        int length;
    } rows[] = {{"null bytes with a length", nullptr, 10}, {"negative length", bytes, -1}};
    for (const Row& row : rows) {
        int length = 7;
        char* error = unset;
        EXPECT_EQ(
            dbcotf_instrument_class(row.bytes, row.length, &length, name, nullptr, &error, nullptr, false, nullptr),
            nullptr)
            << row.name;
        EXPECT_EQ(length, 0) << row.name;
        EXPECT_STREQ(error, "Automatic instrumentation failed: no class bytes\n") << row.name;
    }
    int length = 7;
    char* error = unset;
    EXPECT_EQ(dbcotf_instrument_class(bytes, 4, nullptr, name, nullptr, &error, nullptr, false, nullptr), nullptr);
    EXPECT_EQ(error, unset);
    EXPECT_EQ(dbcotf_instrument_class(bytes, 4, &length, name, nullptr, nullptr, nullptr, false, nullptr), nullptr);
    EXPECT_EQ(length, 7);
}

TEST(AgentExchange, HostileRepliesEndCleanly)
{
    LibUtil::initialize();
    const std::string closed = "the Instrumentation Server closed the connection";
    struct Row {
        const char* name;
        std::string reply;
        int32_t newLength;
        std::string bytes;  // expected result, empty for null
        std::string error;  // expected error text, empty for null
    };
    const Row rows[] = {
        {"instrumented", word(3) + "xyz", 3, "xyz", ""},
        {"unchanged", word(0), 0, "", ""},
        {"negative length", word(-5), -5, "", ""},
        {"most negative length", word(INT_MIN), INT_MIN, "", ""},
        {"server error", word(-1) + word(3) + "bad", -1, "", "bad"},
        {"server error without text", word(-1) + word(-1), -1, "", ""},
        {"huge error text", word(-1) + word(INT_MAX), -1, "", closed},
        {"error text cut short", word(-1) + word(10) + "abc", -1, "", closed},
        {"huge class", word(INT_MAX), -1, "", "reply of 2147483647 bytes refused"},
        {"class above the cap", word(ServerLink::kMaxReplyBytes + 1), -1, "", "reply of 16777217 bytes refused"},
        {"class cut short", word(100) + std::string(10, 'c'), -1, "", closed},
        {"reply word cut short", std::string("\x05\x00", 2), -1, "", closed},
        {"closed before replying", "", -1, "", closed},
    };
    Verbose trace("dbcotf-test");
    const std::string classBytes = "abcd";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        u_Connection listener;
        std::thread server(hostileServer, listener.getPort(), true, 4 + classBytes.size() + 4 + 1, row.reply);
        ASSERT_EQ(listener.waitForConnected(10000), nullptr);
        ServerLink link(listener.getOutput(), listener.getInput(), &trace);
        int32_t port = 0;
        EXPECT_TRUE(link.readRuntimePort(&port));
        EXPECT_EQ(port, 7777);
        int32_t newLength = 12345;
        const char* error = nullptr;
        char* result =
            link.instrument(classBytes.data(), static_cast<int32_t>(classBytes.size()), "X", &newLength, &error);
        server.join();
        EXPECT_EQ(newLength, row.newLength);
        EXPECT_EQ(result ? std::string(result, static_cast<size_t>(newLength)) : "", row.bytes);
        EXPECT_EQ(error ? error : "", row.error);
        plain_free(result);
        if (!row.error.empty() && row.error != "bad") {
            // A failed link answers later requests with its failure and never touches the stream again.
            result = link.instrument(classBytes.data(), 4, "Y", &newLength, &error);
            EXPECT_EQ(result, nullptr);
            EXPECT_EQ(newLength, -1);
            EXPECT_EQ(error ? error : "", row.error);
            int32_t reply = 0;
            EXPECT_FALSE(link.shutDown(&reply));
        }
    }

    // A server that announces its port and closes: once the socket is known dead, sending a class fails and
    // the link reports the server gone, with no report of a misused writer.
    {
        u_Connection listener;
        std::thread server(hostileServer, listener.getPort(), true, 0, "");
        ASSERT_EQ(listener.waitForConnected(10000), nullptr);
        server.join();
        ServerLink link(listener.getOutput(), listener.getInput(), &trace);
        int32_t port = 0;
        EXPECT_TRUE(link.readRuntimePort(&port));
        for (int i = 0; i < 500 && listener.send("x", 1) == 1; ++i)
            usleep(2000);  // until the reset is seen
        const std::string large(1 << 16, 'k');
        int32_t newLength = 0;
        const char* error = nullptr;
        testing::internal::CaptureStderr();
        char* result = link.instrument(large.data(), static_cast<int32_t>(large.size()), "Big", &newLength, &error);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(newLength, -1);
        EXPECT_TRUE(std::string(error ? error : "") == "the Instrumentation Server is gone" ||
                    std::string(error ? error : "") == closed)
            << error;
        EXPECT_EQ(err.find("ASSERT"), std::string::npos) << err;
    }

    // A server that connects and closes without announcing its port.
    u_Connection listener;
    std::thread server(hostileServer, listener.getPort(), false, 0, "");
    EXPECT_EQ(listener.waitForConnected(10000), nullptr);
    ServerLink link(listener.getOutput(), listener.getInput(), &trace);
    int32_t port = 0;
    EXPECT_FALSE(link.readRuntimePort(&port));
    EXPECT_FALSE(link.healthy());
    listener.closeConnection();
    server.join();
}

}  // namespace
