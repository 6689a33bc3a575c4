// HeldPort: a TCP port on 127.0.0.1 that refuses connections for as long as the object lives, held by a
// bound socket that does not listen. No other process of the machine can take the port meanwhile, so a
// test can count on it where a port merely found free and released could be taken before it is used.
#pragma once

#include <string>
#include <vector>

namespace bmtest {

// The numbers the loopback connection's port searches tried, in order, read from a trace of its
// "u_Connection" channel (one "bindToFreePort: N" line per number).
std::vector<int> triedPortNumbers(const std::string& trace);

// How a port number goes into the socket address: converted to network byte order (the number is the TCP
// port), or unconverted (the tool's loopback connection stores its port numbers so).
enum class PortOrder { Network, Unconverted };

class HeldPort {
public:
    // The first number in [low, high] whose port can be bound; low 0: any free port, chosen by the system.
    // held() is false when none can.
    HeldPort(int low, int high, PortOrder order = PortOrder::Network);
    ~HeldPort();
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    bool held() const { return _fd >= 0; }
    // The number as given (with low 0: the TCP port the system chose).
    int number() const { return _number; }
    // The socket, inherited by child processes started while it is held.
    int fd() const { return _fd; }

private:
    int _number = 0;
    int _fd = -1;
};

}  // namespace bmtest
