// The viewer sink: renders each violation into the viewer's angle-bracket layout and sends it, with a
// stack-trace text, as one message record over the link it opened when constructed.
#include "QuellStrategy.h"

#include "Files.h"
#include "MessageFormatNodes.h"
#include "ssbuf.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// The result of lookup is not passed on: a key the message lacks yields an empty string here,
// while the layout built by setFormat shows such a key as <UNKNOWN:key>.
std::string valueOf(const Message& m, const char* key)
{
    std::string value;
    m->lookup(key, value);
    return value;
}

}  // namespace

const char* VL_gethostname()
{
    // Static storage starts zeroed, so an empty first byte means the name has not been read yet.
    // The 257th byte is kept for the terminator, because gethostname may fill all 256 bytes it is
    // given without ending them.
    static char host[257];
    if (!host[0]) {
        if (gethostname(host, 256) != 0 || !host[0]) {
            struct utsname names;
            if (uname(&names) == 0 && names.nodename[0])
                std::snprintf(host, sizeof host, "%s", names.nodename);
            else
                std::snprintf(host, sizeof host, "%s", "localhost");
        }
        host[256] = '\0';
    }
    return host;
}

// The result of connect is not reported from here; the owner asks isConnected() and
// connectFailure() afterwards.
QuellStrategy::QuellStrategy(std::string client, std::string tag, int secs, int argc, char** argv)
    : argc_(argc), argv_(argv)
{
    setFormat();
    connect(client, tag, secs);
}

QuellStrategy::QuellStrategy() { setFormat(); }

QuellStrategy::~QuellStrategy() { _quell_close(link_); }

// Lays out six looked-up fields between fixed text, for example <tkv-RULE></a/B.java><7><B><D><3>,
// followed by host, <Today>, <Now> and pid. Today and Now are sent literally, and the host and pid
// are those of the moment this runs.
void QuellStrategy::setFormat()
{
    std::vector<MessageFormat> parts;
    const char* keys[] = {"item", "file", "line", "class", "error description", "severity"};
    parts.push_back(MessageFormat(new MessageFormatConstant("<tkv-")));
    for (size_t i = 0; i < 6; ++i) {
        // The first field follows "<tkv-" directly, so only the later ones need a separator.
        if (i > 0)
            parts.push_back(MessageFormat(new MessageFormatConstant("><")));
        parts.push_back(MessageFormat(new MessageFormatLookup(keys[i])));
    }
    std::string tail =
        std::string("><") + VL_gethostname() + "><Today><Now><" + std::to_string(getpid()) + "><Velmoria Builtin>";
    parts.push_back(MessageFormat(new MessageFormatConstant(tail)));
    format(MessageFormat(new MessageFormatList(parts)));
}

bool QuellStrategy::connect(std::string client, std::string tag, int secs)
{
    if (link_) {
        _quell_close(link_);
        link_ = nullptr;
    }
    int pid = getpid();
    quell_connection* link =
        _quell_open(client.c_str(), tag.c_str(), pid, secs, "quell-1", "javatessel", "unknown", "byFile");
    if (!_quell_is_valid_connection(link)) {
        _quell_close(link);
        // A null link means none was opened, and the client supplies the reason; a non-null one
        // was opened but not accepted.
        connectFailure_ = link ? "(the viewer did not accept the link)" : _quell_failure();
        return false;
    }
    connectFailure_.clear();
    _quell_xmit_header(link, client.c_str(), tag.c_str(), pid);
    ssbuf* buffer = ssbuf_create();
    const char* tagFormat = "<%s><%s><0><><><tarrow><><><%d>\n";
    ssbuf_reset(buffer);
    ssprintf(buffer, tagFormat, "cwd", tag.c_str(), pid);
    _quell_xmit_cwd(link, buffer);
    ssbuf_reset(buffer);
    ssprintf(buffer, tagFormat, "command line", tag.c_str(), pid);
    _quell_xmit_cmdline(link, buffer, argc_, argv_);
    ssbuf_reset(buffer);
    ssprintf(buffer, tagFormat, "environment", tag.c_str(), pid);
    _quell_xmit_environ(link, buffer);
    ssbuf_destroy(buffer);
    // Stored only after the opening records, so post cannot put a message ahead of them.
    link_ = link;
    return true;
}

std::string QuellStrategy::stackTraceText(Message m)
{
    std::string message = valueOf(m, "message");
    std::string file = valueOf(m, "file");
    std::string line = valueOf(m, "line");
    return "<BEGINSTACKTRACE>\n" + message + "\n<" + file + ":" + line + ">    " + Files::basename(file, "") + ":" +
           line + "\n<ENDSTACKTRACE>";
}

// The fallback also takes reports when no link was ever made; the notice is printed only when an
// open link breaks.
void QuellStrategy::setFallback(MessageStrategy* fallback, std::string lostNotice)
{
    fallback_ = fallback;
    lostNotice_ = std::move(lostNotice);
}

void QuellStrategy::post(Message m)
{
    std::string a = _decode(m);
    std::string b = stackTraceText(m);
    if (!link_) {
        if (fallback_)
            fallback_->post(m);
        return;
    }
    std::vector<char> record = _quell_message_record(a.data(), a.size(), b.data(), b.size());
    if (record.empty())
        return;
    if (_quell_write(link_->writefd, record.data(), static_cast<int>(record.size())) == -1) {
        // errno is saved first because closing the link may overwrite it.
        int error = errno;
        _quell_close(link_);
        // A null link sends later posts down the early branch above, which is why the notice
        // appears once.
        link_ = nullptr;
        // The report that did not reach the viewer, and every later one, go to the fallback.
        if (fallback_) {
            std::fprintf(stderr, "%s (%s)\n", lostNotice_.c_str(), std::strerror(error));
            fallback_->post(m);
        }
    }
}
