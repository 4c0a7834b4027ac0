#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/web_requests.hpp"

namespace lk {

class Engine;
class DesktopSettings;

/// Real HTTP for the desktop, off the main thread: one worker sends the requests in turn, with a time-out and a
/// limit on the answer's size, and hands each answer to the main thread through the engine. Only http and https
/// are spoken. The addresses come from the settings and are empty by default, so a packaged game sends nothing.
class DesktopWeb final : public WebRequests {
public:
    struct Limits {
        std::chrono::milliseconds timeout{10000};  ///< For the whole request, connecting included.
        std::size_t maxBytes = 256 * 1024;         ///< A longer answer fails as a network error.
    };

    /// The endpoint names that the settings may give addresses, under "web".
    static constexpr const char* kEndpoints[] = {"ipGeolocation", "currencyRates", "timePage"};

    DesktopWeb(Engine& engine, std::map<std::string, std::string, std::less<>> addresses, Limits limits);
    /// Addresses and limits from the settings' "web" section.
    DesktopWeb(Engine& engine, const DesktopSettings& settings);
    /// Cuts a request under way short and waits for the worker.
    ~DesktopWeb() override;
    DesktopWeb(const DesktopWeb&) = delete;
    DesktopWeb& operator=(const DesktopWeb&) = delete;

    std::string address(std::string_view endpoint) const override;
    void get(const std::string& address, Done done) override;

    /// Requests that went out to the network, so that a test can see that none did.
    int requestsSent() const { return sent_.load(); }

private:
    struct Request {
        std::string address;
        Done done;
    };
    void work();
    WebAnswer fetch(const std::string& address);
    void deliver(Done done, WebAnswer answer);

    Engine& engine_;
    std::map<std::string, std::string, std::less<>> addresses_;
    Limits limits_;
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> sent_{0};
    std::thread worker_;  ///< Started with the first request.
};

}  // namespace lk
