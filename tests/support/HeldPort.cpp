// HeldPort: a bound, non-listening socket on 127.0.0.1 that keeps a port for a test.
#include "HeldPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace bmtest {

// Leaves _fd at -1, and so held() false, when a socket cannot be made or no number in the range
// binds.
HeldPort::HeldPort(int low, int high, PortOrder order)
{
    // With low 0 the loop runs once and high is ignored. The 65535 bound keeps the cast to
    // uint16_t from wrapping.
    for (int number = low; number <= (low == 0 ? 0 : high) && number <= 65535; ++number) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        auto port = static_cast<uint16_t>(number);
        // On a little-endian machine, 8080 (0x1f90) left unconverted means TCP port 0x901f, 36895.
        address.sin_port = order == PortOrder::Network ? htons(port) : port;
        socklen_t length = sizeof address;
        // Reading the address back is what reveals the port the system chose for 0.
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            _fd = fd;
            _number = order == PortOrder::Network ? ntohs(address.sin_port) : address.sin_port;
            return;
        }
        close(fd);
    }
}

HeldPort::~HeldPort()
{
    if (_fd >= 0)
        close(_fd);
}

}  // namespace bmtest

std::vector<int> bmtest::triedPortNumbers(const std::string& trace)
{
    std::vector<int> tried;
    const std::string mark = "bindToFreePort: ";
    // atoi stops at the first non-digit, so "bindToFreePort: 5001" followed by a newline gives
    // 5001.
    for (size_t at = trace.find(mark); at != std::string::npos; at = trace.find(mark, at + 1))
        tried.push_back(std::atoi(trace.c_str() + at + mark.size()));
    return tried;
}
