/*
 * Sends real HTTP requests over loopback sockets and checks what comes back to the test's own
 * thread. A server thread gives a fixed reply or stays silent, while the fixture builds a client
 * with tight limits and ticks the engine until the callback has run. The same server then backs
 * the country lookup, whose outcome is read from the stored preference "zemlja". The last test
 * loads the packaged settings instead and expects no addresses and no requests. Tests that install
 * a client through Services::setWeb set it back to null before they end.
 */
#include "platform/desktop/desktop_web.hpp"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/prefs/player_prefs.hpp"
#include "host/device_lookups.hpp"
#include "platform/desktop/desktop_settings.hpp"
#include "platform/services.hpp"
#include "support/recording_host.hpp"

namespace lk::testing {
namespace {

/// A web server on the loopback address that answers every request the same way, or never.
class LoopbackServer {
public:
    // Silent still accepts the connection and reads the request, but holds the socket open without
    // a byte of reply, so the client can finish only by its own time-out.
    enum class Mode { Answer, Silent };

    // The socket is already listening when the constructor returns, so url() is valid at once and
    // an early client waits in the backlog instead of being refused.
    explicit LoopbackServer(std::string response, Mode mode = Mode::Answer)
        : response_(std::move(response)), mode_(mode) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so test runs side by side do not collide.
        // getsockname reads the chosen one back for url().
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 4) != 0) {
            ADD_FAILURE() << "cannot listen on the loopback address";
        }
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, because serve() reads the listener, the response and the mode without a
        // lock.
        thread_ = std::thread([this] { serve(); });
    }
    // The flag goes first, so that a silent connection leaves its sleep loop and serve() does not
    // accept again. Shutting the listener down then wakes a blocked accept; without that, join
    // could wait for ever.
    ~LoopbackServer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/json"; }
    int requests() const { return requests_.load(); }

    // Content-Length is the body's size in bytes: "<html>down</html>" gives 17. "Connection:
    // close" matches serve(), which closes the socket after one reply.
    static std::string http(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) +
               " Whatever\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    // Handles one connection at a time on the server thread, until the listener is shut down or
    // the flag is set.
    void serve() {
        while (!stopping_) {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // A request header may arrive in several pieces, so they are gathered until the blank
            // line that ends it. A body is not waited for.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const auto n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            // Counted before the reply, so requests() also rises for a silent server.
            ++requests_;
            if (mode_ == Mode::Answer) {
                std::size_t sent = 0;
                while (sent < response_.size()) {
                    // send may take only part of a long response, hence the loop. MSG_NOSIGNAL
                    // turns a client that hung up early, as one may over the size limit, into an
                    // error return; otherwise SIGPIPE would end the test process.
                    const auto n = ::send(client, response_.data() + sent, response_.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += static_cast<std::size_t>(n);
                }
            } else {
                while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ::close(client);
        }
    }

    std::string response_;
    Mode mode_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the test thread sets it while the server thread polls it; requests_ crosses
    // the other way.
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

/// Real requests through the desktop's web stand-in, with a short time-out and a small size limit.
class DesktopWebTest : public HostTest {
protected:
    static constexpr std::size_t kLimit = 4096;

    std::shared_ptr<DesktopWeb> web(const std::string& address) {
        DesktopWeb::Limits limits;
        // Far below the five seconds fetch() waits, so a silent server shows up as a network error
        // and not as a missing answer.
        limits.timeout = std::chrono::milliseconds(400);
        limits.maxBytes = kLimit;
        return std::make_shared<DesktopWeb>(
            engine(), std::map<std::string, std::string, std::less<>>{{"ipGeolocation", address}}, limits);
    }
    /// Ticks until the answer is in, for up to five seconds of real time.
    WebAnswer fetch(DesktopWeb& web, const std::string& address) {
        std::optional<WebAnswer> got;
        web.get(address, [&got](const WebAnswer& a) { got = a; });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!got && std::chrono::steady_clock::now() < until) {
            // The callback needs engine ticks to arrive, so merely sleeping here would not do.
            ticks(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(got.has_value()) << "no answer came";
        // After a failed wait the caller gets a default answer, so its remaining checks can still
        // run.
        return got.value_or(WebAnswer{});
    }
};

// An HTTP error status is not a network error: the 503 arrives with its status and body intact.
// Network errors are kept for replies that are too large, time-outs and refused addresses.
TEST_F(DesktopWebTest, AnswersGoodBadOversizedAndNoneReachTheMainThreadAsTheyAre) {
    {
        LoopbackServer server(LoopbackServer::http(200, R"({"countryCode":"DE"})"));
        const WebAnswer good = fetch(*web(server.url()), server.url());
        EXPECT_FALSE(good.networkError);
        EXPECT_EQ(good.status, 200);
        EXPECT_EQ(good.body, R"({"countryCode":"DE"})");
    }
    {
        LoopbackServer server(LoopbackServer::http(503, "<html>down</html>"));
        const WebAnswer bad = fetch(*web(server.url()), server.url());
        EXPECT_FALSE(bad.networkError);
        EXPECT_EQ(bad.status, 503);
        EXPECT_EQ(bad.body, "<html>down</html>");
    }
    {
        // The body is 4 * 4096 = 16384 bytes. None of it may be handed over, not even the part
        // within the limit.
        LoopbackServer server(LoopbackServer::http(200, std::string(kLimit * 4, 'x')));
        const WebAnswer big = fetch(*web(server.url()), server.url());
        EXPECT_TRUE(big.networkError);
        EXPECT_TRUE(big.body.empty());
        EXPECT_THAT(big.error, ::testing::HasSubstr("larger"));
    }
    {
        LoopbackServer server("", LoopbackServer::Mode::Silent);
        const WebAnswer none = fetch(*web(server.url()), server.url());
        EXPECT_TRUE(none.networkError);
    }
    {
        // A scheme other than http and https is refused without a request.
        const WebAnswer file = fetch(*web("file:///etc/hostname"), "file:///etc/hostname");
        EXPECT_TRUE(file.networkError);
    }
}

TEST_F(DesktopWebTest, TheCountryLookupStoresWhatTheLoopbackServerSays) {
    struct Case {
        std::string response;
        LoopbackServer::Mode mode;
        std::optional<std::string> stored;
    };
    // Only the first case may store a country. The third is well-formed JSON of 16 + 4096 + 2 =
    // 4114 bytes, just over the limit, so it is the size and not the syntax that fails it.
    const std::vector<Case> cases = {
        {LoopbackServer::http(200, R"({"countryCode":"JP"})"), LoopbackServer::Mode::Answer, "JP"},
        {LoopbackServer::http(200, "not json"), LoopbackServer::Mode::Answer, std::nullopt},
        {LoopbackServer::http(200, R"({"countryCode":")" + std::string(kLimit, 'A') + R"("})"),
         LoopbackServer::Mode::Answer, std::nullopt},
        {"", LoopbackServer::Mode::Silent, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response.substr(0, 60));
        // Without an empty store, the "JP" saved by the first case would make the later ones look
        // as if they had stored something.
        freshStore();
        LoopbackServer server(c.response, c.mode);
        auto desktop = web(server.url());
        // Installed before the component is created, so that the lookup's request goes to this
        // client.
        Services::setWeb(desktop);
        engine().create("Geo").add<GeoLocationHelper>();
        // First waits for the request to reach the server; the loop after it then leaves time for
        // the reply to be handled.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.requests() == 0 && std::chrono::steady_clock::now() < until) ticks(1);
        // Long enough for the time-out of the silent server.
        for (int i = 0; i < 60 && !PlayerPrefs::HasKey("zemlja"); ++i) {
            ticks(1);
            // Sixty rounds of 10 ms make at least 600 ms, more than the 400 ms time-out. Cases
            // that store nothing run through all of them.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Exactly one: a failed lookup must not try again within the wait.
        EXPECT_EQ(server.requests(), 1);
        EXPECT_EQ(PlayerPrefs::HasKey("zemlja"), c.stored.has_value());
        if (c.stored) {
            EXPECT_EQ(PlayerPrefs::GetString("zemlja"), *c.stored);
        }
        Services::setWeb(nullptr);
    }
}

TEST_F(DesktopWebTest, WithThePackagedSettingsTheLookupsSendNothing) {
    const std::filesystem::path packaged = assets().parent_path().parent_path() / "assets" / "host" / "settings.json";
    // The second path names a file that is not meant to exist, so only the packaged values count.
    const DesktopSettings settings = DesktopSettings::load(packaged, assets() / "no-such-settings.json");
    ASSERT_TRUE(settings.notices().empty()) << settings.notices().front();
    auto desktop = std::make_shared<DesktopWeb>(engine(), settings);
    Services::setWeb(desktop);
    // An empty address is how an endpoint is switched off, and the checks below show that the
    // lookups then send nothing.
    for (const char* endpoint : DesktopWeb::kEndpoints) EXPECT_EQ(desktop->address(endpoint), "") << endpoint;

    std::vector<float> rates;
    engine().create("Geo").add<GeoLocationHelper>();
    engine().create("Time").add<TimeController>();
    auto& converter = engine().create("Rates").add<CurrencyConverter>();
    ticks(2);
    // The callback must still run once although nothing is sent, or a caller waiting for a rate
    // would hang.
    converter.GetConversionRate("EUR", [&rates](float r) { rates.push_back(r); });
    ticks(2);
    EXPECT_EQ(desktop->requestsSent(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("zemlja"));
    EXPECT_THAT(rates, ::testing::ElementsAre(0.0F));  // the network error answers the rate stored, none
    Services::setWeb(nullptr);
}

}  // namespace
}  // namespace lk::testing
