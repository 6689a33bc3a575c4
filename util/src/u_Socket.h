// u_Socket: thin wrappers of the BSD socket calls used by the loopback connection and the tool's Java
// socket natives: a readiness wait, whole-buffer send and receive loops, address and option helpers.
// Descriptors are ints and -1 stands for no descriptor; "host order" means this machine's byte order.
#pragma once

#include <sys/socket.h>

#include <cstdint>

// Waits until fd is readable or ms milliseconds have passed: 1 when ready, 0 on time-out, -1 on failure.
int _u_timeout(int fd, long ms);
// Send or receive until n bytes have passed: the count moved (short only when the peer closes while
// receiving), -1 when a call fails.
int _u_sendAll(int fd, char* data, int n, int flags);
int _u_recvAll(int fd, char* buffer, int n, int flags);

int _u_socket(int family, int type, int protocol);
int _u_socket(bool stream);  // IPv4, stream when true, datagram when false
// IPv4 address and port in host order; both are converted to network order.
int _u_connect(int fd, long address, int family, int port);
int _u_bind(int fd, long address, int family, int port);
int _u_connect(int fd, sockaddr* address, int length);
int _u_bind(int fd, sockaddr* address, int length);
int _u_listen(int fd, int backlog);
int _u_accept(int fd, sockaddr* address, int* length);
// Stores the peer's address and port in host order and the address family.
int _u_accept(int fd, long* address, int* port, long* family);
int _u_getsockname(int fd, sockaddr* address, int* length);
int _u_gethostname(char* name, int length);
struct hostent* _u_gethostbyname(const char* name);
struct hostent* _u_gethostbyaddr(const char* address, int length, int type);
const char* _u_gethostbyaddr(long address);  // the host name of a host-order IPv4 address, or null
struct protoent* _u_getprotobyname(const char* name);
int _u_recv(int fd, char* buffer, int n, int flags);
int _u_recvfrom(int fd, char* buffer, int n, int flags, sockaddr* address, int* length);
// Stores the sender's address and port as they come (network order).
int _u_recvfrom(int fd, char* buffer, int n, int flags, long* address, int* port);
int _u_sendto(int fd, const char* data, int n, int flags, sockaddr* address, int length);
int _u_sendto(int fd, const char* data, int n, long address, int family, int port);
int _u_send(int fd, const char* data, int n, int flags);
int _u_socketpeek(int fd, long* address);
int _u_available_on_socket(int fd, unsigned long* count);
int _u_setsockopt(int fd, int level, int option, const void* value, int length);
int _u_getsockopt(int fd, int level, int option, void* value, int* length);
int _u_setsockopt(int fd, int option, int value);
int _u_setsockopt2(int fd, int option, bool on, int value);
int _u_getsockopt(int fd, int option);
int _u_closesocket(int fd);
int _u_shutdown(int fd, int how);
// A new array (delete[]) of count 4-byte host-order addresses of the host; null when it cannot be resolved.
char* _u_lookupAllHostAddr(const char* name, int* count);
const char* _u_inet_ntoa(const char* address);  // interned dotted text of the 4 bytes at address
uint32_t _u_htonl(uint32_t value);
uint32_t _u_ntohl(uint32_t value);
uint16_t _u_htons(uint16_t value);
uint16_t _u_ntohs(uint16_t value);
int _u_getInetFamily();
int _u_getINADDR_ANY();
int _u_initWinsock2();
int _u_cleanupWinsock2();
