// Client side of the link to the Quell report viewer: finding or starting the viewer, the handshake,
// and the length-framed records. Plain functions over plain records: failure is null, 0 or -1.
// Wire integers are int32 in the host's byte order (little-endian here).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct ssbuf;

// A reply at or above this value accepts the link; the viewer shares it.
constexpr int32_t QUELL_ACCEPT_THRESHOLD = 0x51454C4C;

// Default base port of the local viewer; the nine ports above it are tried too.
constexpr int QUELL_DEFAULT_PORT = 3275;

// A link to the viewer, made by the connect functions and freed by _quell_close.
struct quell_connection {
    int reply;    // the viewer's answer to the handshake
    int readfd;   // where the client reads (the socket, or the pipe from the viewer)
    int writefd;  // where the client writes (the same socket, or the pipe to the viewer)
    int remote;   // 1 when the viewer is not on the loopback host: no environment variables go to it
};

// Settings and link state.
void _quell_set_port(int port);
void _quell_set_viewer(const char* name, int port);  // name is not copied
int _quell_is_valid_connection(quell_connection* link);
int _quell_close(quell_connection* link);

// Waits that the retry loops use. Negative (the default) keeps the usual waits: secs seconds between
// the retries after starting the viewer, and reply periods of secs, secs-1, ... 1 seconds. Tests shorten them.
void _quell_set_retry_wait_ms(int ms);
void _quell_set_reply_wait_ms(int ms);
// Forgets the QUELL_PORT text read so far, so the next TCP connect reads the environment again.
void _quell_reset_port_setting();
// Why the last _quell_open or _quell_net_connect made no link, "" after one that made a link: where the
// viewer was looked for and the reason ("on ports 3275 to 3284: Connection refused"), for the caller
// to tell the user.
const std::string& _quell_failure();

// Making a link; each returns a new link or null.
quell_connection* _quell_open(const char* client, const char* tag, int pid, int secs, const char* w1, const char* w2,
                              const char* w3, const char* w4);
quell_connection* _quell_net_connect(const char* client, const char* tag, int secs, const char* w1, const char* w2,
                                     const char* w3, const char* w4);
quell_connection* _quell_pipe_connect(const char* client, const char* tag, int secs);
// Sends the handshake on writefd and returns the reply read from readfd, or 0.
int validate_connection(int readfd, int writefd, const char* client, const char* tag, int secs, const char* w1,
                        const char* w2, const char* w3, const char* w4, bool any);
// The handshake block exactly as validate_connection sends it (text, NUL, zero padding).
std::vector<char> _quell_handshake_block(const char* client, const char* tag, const char* w1, const char* w2,
                                         const char* w3, const char* w4, bool any);

// Addresses and starting the viewer.
int get_locahost_addr();
bool get_quell_addr(int* addr, int* port, const char* setting);
int _quell_spawn(const char* name);
int _quell_spawn_with_pipe(const char* name, int fds[2]);
std::string _quell_viewer_path(const char* name);

// Whole blocks: all bytes or -1 (read: a negative result).
int _quell_write(int fd, const char* data, int size);
int _quell_write_pipe(int fd, const char* data, int size);
int _quell_read(int fd, void* buf, int len);
int _quell_read_pipe(int fd, void* buf, int len);

// Packing into a record buffer; *cur advances past what is stored.
int _quell_pack_int(char** cur, int v);
int _quell_pack_cstr(char** cur, const char* s, int n);
int _quell_pack_str(char** cur, const char* s);
int _quell_pack_ssbuf(char** cur, ssbuf* b);
int _quell_get_str_array_sz(char** texts);
int _quell_pack_str_array(char** cur, int count, int size, char** texts);

// Records; each returns the number of bytes written, or -1.
int _quell_xmit_header(quell_connection* link, const char* client, const char* tag, int pid);
int _quell_xmit_msg(quell_connection* link, ssbuf* a, ssbuf* b);
// The bytes of a message record of the two texts (L included), as _quell_xmit_msg sends them; empty when
// the texts are too long for a record.
std::vector<char> _quell_message_record(const char* a, size_t la, const char* b, size_t lb);
int _quell_xmit_cwd(quell_connection* link, ssbuf* tag);
int _quell_xmit_str_array(quell_connection* link, ssbuf* tag, int count, char** texts);
int _quell_xmit_cmdline(quell_connection* link, ssbuf* tag, int argc, char** argv);
int _quell_xmit_environ(quell_connection* link, ssbuf* tag);
int _quell_xmit_file(quell_connection* link, const char* path);
int _quell_xmit_fp(quell_connection* link, FILE* f);

// The environment entries that may go to a viewer: none for a remote one; for a local one every entry
// whose variable name does not hint at a secret (KEY, TOKEN, SECRET, PASSW, CREDENTIAL, AUTH, any case).
std::vector<std::string> _quell_environ_entries(char** environment, bool remote);
bool _quell_is_secret_name(const std::string& name);
