// Test-only client: drops to the user "nobody", connects to the listener of port number <port> on
// 127.0.0.1 (the number unconverted in the address, as the tool's connections put it), prints
// "connected", and prints "closed unread" when the listener closes the connection without sending
// anything.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
        puts("cannot drop to nobody");
        return 3;
    }
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = static_cast<uint16_t>(atoi(argv[1]));  // a port number, stored as the listener stores it
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        puts("cannot connect");
        return 4;
    }
    puts("connected");
    fflush(stdout);
    char byte;
    puts(read(fd, &byte, 1) == 0 ? "closed unread" : "got data");
    return 0;
}
