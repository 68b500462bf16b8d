/*
 * Runs HTTP requests as libcurl transfers on one multi handle. A request goes through open, which
 * sets up an easy handle, and launch, which hands it to the multi handle and returns an
 * HttpRequest sharing state with the transfer. Bytes then collect in the transfer's body whenever
 * poll or wait drives curl. Results are handed over by poll alone; wait only blocks until one is
 * ready, so a poll must follow it.
 */
#include "engine/net/curl/CurlHttp.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// One transfer in flight: curl's handle and what it has received so far.
struct Transfer {
    // Owned, like the header list: whoever drops a Transfer must free both first, as close and the
    // destructor do.
    CURL* easy = nullptr;
    // Curl keeps this pointer without copying the list, so it has to outlive the handle's use of
    // it. Null for a get.
    curl_slist* headers = nullptr;
    std::shared_ptr<HttpTransfer> shared;
    std::string body;
    std::array<char, CURL_ERROR_SIZE> error{};
};

// Curl may deliver a body in many pieces. Returning anything but the size it passed would make it
// abort the transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// Rounds to the nearest millisecond: 2.5 gives 2500, and 100000 is cut to 86400 s, or 86400000 ms,
// which fits a 32-bit long. Zero stays 0, which curl takes as no limit.
long timeoutMilliseconds(double seconds) {
    constexpr double kLongest = 24 * 3600;  // a value past this is a mistake, not a wish
    return static_cast<long>(std::min(seconds, kLongest) * 1000.0 + 0.5);
}

// Moves the body out, so it can be called once per transfer, and before close frees the handle it
// queries. A 404 becomes the error "HTTP 404" and its body is dropped.
HttpResult resultOf(Transfer& t, CURLcode code) {
    if (code != CURLE_OK)
        return {false, "", t.error[0] != '\0' ? t.error.data() : curl_easy_strerror(code)};
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) return {false, "", "HTTP " + std::to_string(status)};
    return {true, std::move(t.body), ""};
}

class CurlHttp final : public HttpClient {
public:
    explicit CurlHttp(HttpOptions options);
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    HttpRequest post(const std::string& url, const FormFields& fields) override;
    HttpRequest get(const std::string& url) override;
    void poll() override;
    bool busy() const override;
    void wait(double seconds) override;

private:
    Transfer* open(const std::string& url);
    HttpRequest launch(Transfer* t);
    void close(Transfer* t);
    void dropAbandoned();
    // Runs the transfers; true when one of them has finished and waits to be handed over.
    bool progress();

    HttpOptions options_;
    CURLM* multi_ = nullptr;
    // Held by pointer because curl keeps addresses inside each Transfer, which must not shift when
    // the vector grows.
    std::vector<std::unique_ptr<Transfer>> transfers_;
    // Requests that could not even start (curl out of memory): they fail in the next poll.
    std::vector<std::shared_ptr<HttpTransfer>> failed_;
};

CurlHttp::CurlHttp(HttpOptions options) : options_(std::move(options)) {
    // Curl's global set-up is for the whole process, however many clients are made.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    for (auto& t : transfers_) {
        // Each easy handle leaves the multi handle before it is freed, and the multi handle goes
        // last.
        curl_multi_remove_handle(multi_, t->easy);
        curl_easy_cleanup(t->easy);
        curl_slist_free_all(t->headers);
    }
    curl_multi_cleanup(multi_);
}

Transfer* CurlHttp::open(const std::string& url) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    t->shared = std::make_shared<HttpTransfer>();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Lets poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->error.data());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMilliseconds(options_.timeoutSeconds));
    // Like the platform clients the backend was written for: redirects are followed, but
    // only to web pages, and compressed answers are welcome.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (!options_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options_.caFile.c_str());
    transfers_.push_back(std::move(t));
    return transfers_.back().get();
}

// Takes null when open failed. The shared state is copied out before close destroys the transfer,
// so the caller still gets a request that can report the failure.
HttpRequest CurlHttp::launch(Transfer* t) {
    if (!t || curl_multi_add_handle(multi_, t->easy) != CURLM_OK) {
        auto shared = t ? t->shared : std::make_shared<HttpTransfer>();
        if (t) close(t);
        failed_.push_back(shared);
        return HttpRequest(std::move(shared));
    }
    return HttpRequest(t->shared);
}

HttpRequest CurlHttp::post(const std::string& url, const FormFields& fields) {
    Transfer* t = open(url);
    if (t) {
        const std::string form = encodeForm(fields);
        // No "Expect: 100-continue" pause before a longer form: the backend answers at once.
        t->headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
        // The size must come before the copy, since curl copies that many bytes; the copy is
        // needed because form dies at the end of this block.
        curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
        curl_easy_setopt(t->easy, CURLOPT_COPYPOSTFIELDS, form.c_str());
    }
    return launch(t);
}

HttpRequest CurlHttp::get(const std::string& url) {
    return launch(open(url));
}

// Frees the Transfer last, as the handle points into its body and error buffers. The pointer t
// dangles afterwards.
void CurlHttp::close(Transfer* t) {
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    std::erase_if(transfers_, [t](const auto& p) { return p.get() == t; });
}

void CurlHttp::dropAbandoned() {
    // Gathered first, because close erases from the vector being looped over.
    std::vector<Transfer*> gone;
    for (auto& t : transfers_)
        if (t->shared->abandoned()) gone.push_back(t.get());
    for (Transfer* t : gone) close(t);
}

bool CurlHttp::progress() {
    int running = 0;
    curl_multi_perform(multi_, &running);
    // Finished transfers stay listed until poll closes them: with 3 listed and 2 running, one is
    // waiting.
    return static_cast<std::size_t>(running) < transfers_.size();
}

void CurlHttp::poll() {
    dropAbandoned();
    std::vector<std::pair<std::shared_ptr<HttpTransfer>, HttpResult>> finished;
    // Emptying the list first leaves failures added by resumed routines for the next poll.
    for (auto& shared : std::exchange(failed_, {}))
        finished.emplace_back(std::move(shared), HttpResult{false, "", "out of memory"});
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* own = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &own);
            auto* t = reinterpret_cast<Transfer*>(own);
            const CURLcode code = msg->data.result;  // msg goes with the handle
            // The shared state and result are taken before close destroys their source.
            finished.emplace_back(t->shared, resultOf(*t, code));
            close(t);
        }
    }
    // Only now, with the book-keeping done: a routine resumed here may start new requests.
    for (auto& [shared, result] : finished) shared->finish(std::move(result));
}

// Abandoned transfers may still be listed until the next poll or wait, but do not count.
bool CurlHttp::busy() const {
    const auto wanted = [](const auto& t) { return !t->shared->abandoned(); };
    return !failed_.empty() || std::any_of(transfers_.begin(), transfers_.end(), wanted);
}

void CurlHttp::wait(double seconds) {
    using Clock = std::chrono::steady_clock;
    dropAbandoned();
    // A request that failed to start already has a result for poll, so there is nothing to wait
    // for.
    if (transfers_.empty() || !failed_.empty()) return;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!progress()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Whole milliseconds only: with 0.6 ms left the count is 0 and the wait ends, instead of
        // spinning on zero-length polls.
        if (left.count() <= 0) return;
        curl_multi_poll(multi_, nullptr, 0, static_cast<int>(left.count()), nullptr);
    }
}

}  // namespace

std::unique_ptr<HttpClient> makeCurlHttp(const HttpOptions& options) {
    return std::make_unique<CurlHttp>(options);
}

}  // namespace engine
