// QuellStrategy: the sink that sends rule violations to the Quell report viewer instead of a stream.
// It opens its link when constructed; when no viewer can be reached it keeps the reason for its owner.
#pragma once

#include "MessageStrategy.h"
#include "QuellClient.h"

#include <string>

class QuellStrategy : public FormatStrategy {
public:
    // Builds the layout and connects (client, tag, secs); argv is not owned and must outlive the sink.
    QuellStrategy(std::string client, std::string tag, int secs, int argc, char** argv);
    // Layout only, no link; such a sink must not connect.
    QuellStrategy();
    ~QuellStrategy() override;  // closes the link

    void setFormat();
    bool connect(std::string client, std::string tag, int secs);
    void post(Message m) override;

    // Where the reports go once a link breaks in the middle of a run (not owned; null: they are dropped),
    // and the line said once on standard error when it breaks (the reason is added in parentheses).
    void setFallback(MessageStrategy* fallback, std::string lostNotice);

    bool isConnected() const { return link_ != nullptr; }
    // Why the last connect made no link (where the viewer was looked for and the reason); "" after a link.
    const std::string& connectFailure() const { return connectFailure_; }
    quell_connection* link() const { return link_; }

    // The two texts of the message record for m: the layout text and the stack-trace text.
    std::string layoutText(Message m) const { return _decode(m); }
    static std::string stackTraceText(Message m);

private:
    int argc_ = 0;
    char** argv_ = nullptr;
    quell_connection* link_ = nullptr;
    std::string connectFailure_;
    MessageStrategy* fallback_ = nullptr;
    std::string lostNotice_;
};

// The host name, read once per process (gethostname, else uname's node name, else "localhost").
const char* VL_gethostname();
