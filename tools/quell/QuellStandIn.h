// A stand-in for the Quell report viewer, used only by tests: it speaks the viewer's side of the link
// (reads the handshake, answers it, reads length-framed records) and keeps every byte it received.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One link as the viewer saw it.
struct QuellSession {
    std::vector<char> handshake;  // the whole handshake block
    std::string handshakeText;    // its text, up to the first NUL
    int32_t reply = 0;            // what the viewer answered
    bool replied = false;
    std::vector<std::vector<char>> records;  // each record whole: its int32 length and the bytes after it
    bool ended = false;                      // the client closed the link (or the viewer dropped it)
};

// The viewer side of one link on already-open descriptors; shared by the in-process stand-in and the
// stand-in viewer program.
struct QuellViewerOptions {
    int32_t reply;               // the answer to an accepted handshake
    bool silent = false;         // never answer the handshake
    std::string requiredTag;     // when set, a handshake with another tag is answered with 0
    int closeAfterRecords = -1;  // drop the link (with a reset) after this many records; -1 never
};
QuellViewerOptions defaultViewerOptions();

// The block size the client computes for a handshake text (the viewer must know it to read the block).
size_t quellHandshakeSize(const std::string& text);
// Field i (0 client, 1 uid, 2 login, 3 tag, 4 last word) of the angle-bracket part of a handshake text.
std::string quellHandshakeField(const std::string& text, int i);

// Reads the handshake on readfd and answers on writefd; false when the link ended before a whole block.
bool quellReadHandshake(int readfd, int writefd, const QuellViewerOptions& options, QuellSession& session);
// Reads one record; false at the end of the link.
bool quellReadRecord(int fd, std::vector<char>& record);

// A loopback listener on 127.0.0.1 running the viewer side on its own thread, one link at a time.
class QuellStandIn {
public:
    // port 0: any free port. Otherwise that port (check listening()).
    explicit QuellStandIn(QuellViewerOptions options = defaultViewerOptions(), int port = 0);
    // The first free port in [low, high], kept from the search on (check listening()).
    QuellStandIn(QuellViewerOptions options, int low, int high);
    ~QuellStandIn();
    QuellStandIn(const QuellStandIn&) = delete;
    QuellStandIn& operator=(const QuellStandIn&) = delete;

    bool listening() const { return listenFd_ >= 0; }
    int port() const { return port_; }

    // Wait (up to timeoutMs) until n links have ended.
    bool waitForEndedSessions(size_t n, int timeoutMs = 10000);
    std::vector<QuellSession> sessions();

    // A listener bound to a free port in [low, high] (or any port when low is 0); -1 when none.
    static int listenOnFreePort(int low, int high, int* port);

private:
    void run();
    void serve(int fd);

    QuellViewerOptions options_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<QuellSession> sessions_;
    std::thread thread_;
};

// Parses what the stand-in viewer program logged: handshake length and block, reply, then the records.
bool quellParseLog(const std::vector<char>& log, QuellSession& session);
