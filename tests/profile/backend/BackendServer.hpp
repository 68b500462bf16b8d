#pragma once

// A stand-in for the web backend on 127.0.0.1, on a port the system picks: every POST is
// noted, and each path answers with the replies it was given, in turn (the last one stays).
// A path with no replies answers 404.

#include <httplib.h>

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace backendtest {

struct Reply {
    int status = 200;
    std::string body;
};

struct Received {
    std::string path;
    std::string body;  // still form-encoded, as it came over the wire
};

class BackendServer {
public:
    BackendServer() {
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            const Reply reply = take(req.path, req.body);
            res.status = reply.status;
            res.set_content(reply.body, "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BackendServer() {
        server_.stop();
        thread_.join();
    }
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // With a trailing "/", which the request paths must not double.
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    void reply(const std::string& path, std::vector<Reply> replies) {
        std::lock_guard lock(mutex_);
        replies_[path] = std::deque<Reply>(replies.begin(), replies.end());
    }
    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    Reply take(const std::string& path, const std::string& body) {
        std::lock_guard lock(mutex_);
        received_.push_back({path, body});
        auto found = replies_.find(path);
        if (found == replies_.end() || found->second.empty()) return {404, "no such page"};
        Reply reply = found->second.front();
        if (found->second.size() > 1) found->second.pop_front();
        return reply;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, std::deque<Reply>> replies_;
    std::vector<Received> received_;
};

}  // namespace backendtest
