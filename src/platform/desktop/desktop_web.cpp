/*
 * Fetches web addresses with libcurl on one worker thread and returns the answers through the
 * engine. get() queues a request and starts the worker on first use; work() takes requests out in
 * order, runs fetch() without holding the lock and passes the result to deliver(), which posts the
 * callback. The threads share queue_, guarded by lock_, and the atomic stopping_, which ends both
 * the worker's wait and a transfer under way. The addresses and limits are set at construction and
 * only read afterwards.
 */
#include "platform/desktop/desktop_web.hpp"

#include <curl/curl.h>

#include "engine/scene/engine.hpp"
#include "platform/desktop/desktop_settings.hpp"

namespace lk {
namespace {

constexpr std::int32_t kDefaultTimeoutSeconds = 10;
constexpr std::int32_t kDefaultMaxKilobytes = 256;
constexpr long kMostRedirects = 3;

struct Transfer {
    std::string body;
    std::size_t limit = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

// libcurl calls this for each piece of the body as it arrives. The size is tested before
// appending, so the body never passes the limit: with a limit of 262144 and 262000 bytes held, a
// piece of 144 fits and one of 145 ends the transfer. The flag lets fetch() tell this apart from
// other write errors.
std::size_t take(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (t.body.size() + bytes > t.limit) {
        t.tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t.body.append(data, bytes);
    return bytes;
}

// A result other than 0 makes libcurl abort the transfer, which is how the destructor avoids
// waiting for the full time-out.
int progress(void* user, curl_off_t /*total*/, curl_off_t /*now*/, curl_off_t /*upTotal*/, curl_off_t /*upNow*/) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

std::map<std::string, std::string, std::less<>> addressesIn(const DesktopSettings& settings) {
    std::map<std::string, std::string, std::less<>> addresses;
    for (const char* endpoint : DesktopWeb::kEndpoints) {
        const HostResult* value = settings.find(std::string("web.") + endpoint);
        // An endpoint that is missing or not a text gets no entry. address() then returns an empty
        // string, which get() answers with an error instead of sending anything.
        if (const auto* text = value == nullptr ? nullptr : std::get_if<std::string>(value)) {
            addresses[endpoint] = *text;
        }
    }
    return addresses;
}

DesktopWeb::Limits limitsIn(const DesktopSettings& settings) {
    DesktopWeb::Limits limits;
    // Raised to at least 1 because libcurl takes a time-out of 0 as no time-out at all.
    limits.timeout = std::chrono::seconds(std::max(1, settings.number("web.timeoutSeconds", kDefaultTimeoutSeconds)));
    // The lower bound comes before the cast, as a negative number would turn into a huge unsigned
    // size. The default of 256 gives 262144 bytes.
    limits.maxBytes =
        static_cast<std::size_t>(std::max(1, settings.number("web.maxKilobytes", kDefaultMaxKilobytes))) * 1024U;
    return limits;
}

}  // namespace

DesktopWeb::DesktopWeb(Engine& engine, std::map<std::string, std::string, std::less<>> addresses, Limits limits)
    : engine_(engine), addresses_(std::move(addresses)), limits_(limits) {
    // A local static is initialised once however many objects are made, and here that happens
    // before this object can start its worker.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    static_cast<void>(initialised);
}

DesktopWeb::DesktopWeb(Engine& engine, const DesktopSettings& settings)
    : DesktopWeb(engine, addressesIn(settings), limitsIn(settings)) {}

DesktopWeb::~DesktopWeb() {
    {
        // Under the lock, so that the worker cannot miss the wake-up between its test and its wait.
        const std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    // There is no thread to join if no request was ever queued. Requests still waiting are
    // dropped, and their callbacks are not called.
    if (worker_.joinable()) worker_.join();
}

std::string DesktopWeb::address(std::string_view endpoint) const {
    const auto it = addresses_.find(endpoint);
    return it == addresses_.end() ? std::string() : it->second;
}

void DesktopWeb::get(const std::string& address, Done done) {
    if (address.empty()) {
        WebAnswer answer;
        answer.networkError = true;
        answer.error = "no address is set";
        // This failure takes the same way back as a real answer, and no worker is started for it.
        deliver(std::move(done), std::move(answer));
        return;
    }
    {
        const std::lock_guard<std::mutex> hold(lock_);
        queue_.push_back(Request{address, std::move(done)});
        // The request is already queued and the lock still held, so a new worker cannot look at
        // the queue before its first request is there.
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void DesktopWeb::work() {
    while (true) {
        Request request;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stopping_.load() || !queue_.empty(); });
            if (stopping_.load()) return;
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        WebAnswer answer = fetch(request.address);
        // A transfer cut short by the destructor comes back as an error, which is not passed on.
        if (stopping_.load()) return;
        deliver(std::move(request.done), std::move(answer));
    }
}

WebAnswer DesktopWeb::fetch(const std::string& address) {
    WebAnswer answer;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        answer.networkError = true;
        answer.error = "cannot start a request";
        return answer;
    }
    Transfer transfer;
    transfer.limit = limits_.maxBytes;
    transfer.stopping = &stopping_;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMostRedirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeout.count()));
    // Keeps libcurl from using signals for its time-outs, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // This refuses a body early when the server states its size beforehand; take() counts the
    // bytes for the rest.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, take);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl calls the progress function only when this option is switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    ++sent_;
    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        // An HTTP error such as 404 still counts as a completed transfer, so it arrives here as a
        // status with a body, not as a network error.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
        answer.body = std::move(transfer.body);
    } else {
        answer.networkError = true;
        answer.error = transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED
                           ? "the answer is larger than " + std::to_string(limits_.maxBytes) + " bytes"
                           : std::string(curl_easy_strerror(result));
    }
    curl_easy_cleanup(curl);
    return answer;
}

void DesktopWeb::deliver(Done done, WebAnswer answer) {
    // The lambda owns the callback and the answer and uses nothing of this object, so it can run
    // after the object is gone.
    engine_.post([done = std::move(done), answer = std::move(answer)] {
        if (done) done(answer);
    });
}

}  // namespace lk
