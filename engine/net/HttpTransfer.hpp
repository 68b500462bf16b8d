#pragma once

// What a client and the request handle share about one request: the result once it has
// finished, the routine waiting for it, and whether anybody still wants it. Main thread only.

#include "engine/net/HttpResult.hpp"
#include "engine/routine/RoutineWaker.hpp"

namespace engine {

class HttpTransfer {
public:
    bool finished() const { return finished_; }
    const HttpResult& result() const { return result_; }

    // The client, in the network phase: keeps the result and resumes the waiting routine.
    // Nothing for a transfer already finished or abandoned.
    void finish(HttpResult result);

    // The handle is gone: nobody will read the result, and the client drops the transfer.
    void abandon();
    bool abandoned() const { return abandoned_; }

    // The routine that awaits the request; one at a time.
    void setWaiter(RoutineWaker waiter) { waiter_ = waiter; }
    void dropWaiter() { waiter_ = {}; }

private:
    HttpResult result_;
    RoutineWaker waiter_;
    bool finished_ = false;
    bool abandoned_ = false;
};

}  // namespace engine
