/*
 * Opens a loopback socket on a free port and, when it has to answer, serves one connection at a
 * time from its own thread until destruction. The constructor finishes the socket before the
 * thread starts, so Port and Url are valid as soon as the object exists.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for the HTTP client's tests. Answer: replies `response` to
// every request. Silent: accepts connections (the kernel does, through the backlog) and never
// answers. Refuse: holds a port that is bound but not listening, so connections are refused.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace enginetest {

class LoopbackServer {
 public:
  enum class Mode { Answer, Silent, Refuse };

  explicit LoopbackServer(Mode mode, std::string response = "") : response_(std::move(response)) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free one, which getsockname reads back below; parallel test
    // runs thus don't collide.
    addr.sin_port = 0;
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (mode == Mode::Refuse) return;
    listen(fd_, 8);
    if (mode == Mode::Answer) thread_ = std::thread([this] { Serve(); });
  }

  ~LoopbackServer() {
    // The order matters: closing the socket before the join would leave Serve polling a descriptor
    // that is closed or already reused.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(fd_);
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path = "/json") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  int Served() const { return served_; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // Wakes every 20 ms to look at stop_, so destruction never waits for a client that does not
      // come.
      if (poll(&p, 1, 20) <= 0) continue;
      int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      std::string request;
      char buf[1024];
      // Reads up to the blank line that ends the headers. The whole text is searched because that
      // mark may be split over two reads.
      while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd c{client, POLLIN, 0};
        if (poll(&c, 1, 2000) <= 0) break;
        ssize_t n = recv(client, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      // MSG_NOSIGNAL turns a client that has hung up into an error return instead of a SIGPIPE
      // that would kill the tests.
      send(client, response_.data(), response_.size(), MSG_NOSIGNAL);
      close(client);
      ++served_;
    }
  }

  std::string response_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> served_{0};
  std::thread thread_;
};

inline std::string HttpAnswer(int status, const std::string& reason, const std::string& body) {
  // Content-Length counts the bytes of the body, and the announced close matches Serve, which
  // closes after one answer.
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace enginetest
