#pragma once

// The handle of one web request, as a routine sees it:
//
//   const FormFields form = {{"id", id}, {"lstdate", date}};
//   HttpResult r = co_await engine().http().post(url, form);
//   if (!r.ok) log(r.error);
//
// (The fields are named first: GCC 12 fails on a braced list inside a co_await expression,
// "array used as initializer".)
//
// The awaiting routine resumes in the network phase of the frame in which the answer
// arrives, on the main thread. The handle owns the request: when it goes (with the routine
// that holds it, its component or its scene) the transfer is dropped and nothing is resumed
// later, unless it was let go with detach(). A request that is already finished is awaited
// without a pause.

#include <memory>

#include "engine/net/HttpResult.hpp"
#include "engine/net/HttpTransfer.hpp"
#include "engine/routine/Routine.hpp"

namespace engine {

class [[nodiscard]] HttpRequest {
public:
    HttpRequest() = default;  // no request: done, and failed
    explicit HttpRequest(std::shared_ptr<HttpTransfer> transfer);
    HttpRequest(HttpRequest&& other) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    bool done() const;
    const HttpResult& result() const;  // empty and not ok until done()

    // Sends and forgets: the request goes on to its end although nobody keeps it (an
    // update whose answer nobody reads, which must not die with the scene that sent it).
    // The handle is empty afterwards.
    void detach();

    // Suspends the awaiting routine until the request finishes. Destroyed with the routine's
    // frame, it stops waiting, so a routine that dies in flight is never resumed.
    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter();

        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) noexcept;
        HttpResult await_resume() const;

    private:
        std::shared_ptr<HttpTransfer> transfer_;
    };
    Awaiter operator co_await() const;

private:
    void abandon();

    std::shared_ptr<HttpTransfer> transfer_;
};

}  // namespace engine
