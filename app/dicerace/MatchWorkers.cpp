/*
 * Splits a run of matches over forked processes and gathers their results through one pipe per
 * worker; a single job plays them in this process instead. The parent starts the workers, reads
 * the pipes until each is closed, and only then waits for the processes, since a worker blocked on
 * a full pipe would never exit. A forked run returns results only when each match has reported
 * once and each worker has exited with 0.
 */
#include "app/dicerace/MatchWorkers.hpp"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace app {

namespace {
// One finished match as it goes through the pipe.
struct Record {
    // Records of different workers arrive interleaved, so the index tells the parent which slot a
    // result fills.
    int index = 0;
    MatchResult result;
};

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void runWorker(int worker, int jobs, int count, const PlayMatch& play, int out) {
    // With 10 matches and 4 jobs, worker 1 plays 1, 5 and 9, and worker 3 plays 3 and 7.
    for (int i = worker; i < count; i += jobs) {
        Record r{i, play(i)};
        if (!writeAll(out, &r, sizeof r)) ::_exit(1);
    }
    ::close(out);
    ::_exit(0);  // the parent's buffers and exit handlers are its own
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;  // bytes of a record not yet whole
};

// Takes the whole records out of what a worker has sent so far.
bool takeRecords(Worker& w, std::vector<MatchResult>& results, std::vector<bool>& done) {
    std::size_t at = 0;
    // A read can end inside a record: with two and a half pending, two are taken and the half
    // waits for the next read.
    for (; w.pending.size() - at >= sizeof(Record); at += sizeof(Record)) {
        Record r;
        std::memcpy(&r, w.pending.data() + at, sizeof r);
        const auto i = static_cast<std::size_t>(r.index);
        // An index out of range or already filled fails the run rather than overwriting another
        // match's result.
        if (r.index < 0 || i >= results.size() || done[i]) return false;
        results[i] = r.result;
        done[i] = true;
    }
    w.pending.erase(0, at);
    return true;
}

// Reads every worker's pipe until all are closed. All at once: a worker whose pipe is full
// waits for it to be read.
bool collect(std::vector<Worker>& workers, std::vector<MatchResult>& results,
             std::vector<bool>& done) {
    bool ok = true;
    std::size_t open = workers.size();
    std::vector<pollfd> fds;
    while (open > 0) {
        fds.clear();
        for (auto& w : workers)
            if (w.fd >= 0) fds.push_back({w.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "dicerace: waiting for the simulation workers: %s\n",
                         std::strerror(errno));
            return false;
        }
        for (auto& w : workers) {
            if (w.fd < 0) continue;
            pollfd* f = nullptr;
            for (auto& p : fds)
                if (p.fd == w.fd) f = &p;
            // A hang-up can come without data; the read below then returns 0 and the pipe is
            // closed.
            if (!f || !(f->revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[8192];
            const ssize_t n = ::read(w.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                w.pending.append(buf, static_cast<std::size_t>(n));
                // Called before ok is looked at, so records are still taken after an earlier
                // failure, which ok remembers.
                ok = takeRecords(w, results, done) && ok;
                continue;
            }
            ::close(w.fd);
            w.fd = -1;
            --open;
        }
    }
    return ok;
}

// Waits for every worker; false when one of them did not finish well.
bool reap(const std::vector<Worker>& workers) {
    bool ok = true;
    for (const auto& w : workers) {
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return ok;
}
}  // namespace

int coresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

std::optional<std::vector<MatchResult>> playMatches(int count, int jobs, const PlayMatch& play) {
    std::vector<MatchResult> results(static_cast<std::size_t>(std::max(count, 0)));
    jobs = std::min(jobs, count);
    // A count of zero or less also ends here, with an empty vector: that is a success, unlike
    // nullopt.
    if (jobs <= 1) {
        for (int i = 0; i < count; ++i) results[static_cast<std::size_t>(i)] = play(i);
        return results;
    }
    std::fflush(nullptr);  // a worker must not print what the parent has buffered
    std::vector<Worker> workers;
    bool started = true;
    for (int w = 0; w < jobs && started; ++w) {
        int ends[2];
        if (::pipe(ends) != 0) {
            started = false;
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ends[0]);
            // The child inherits the read ends of the workers before it. It has no write ends of
            // theirs, because the parent closes each one before the next fork; so a pipe reaches
            // its end when its own worker exits.
            for (auto& other : workers) ::close(other.fd);
            runWorker(w, jobs, count, play, ends[1]);
        }
        ::close(ends[1]);
        if (pid < 0) {
            ::close(ends[0]);
            started = false;
            break;
        }
        workers.push_back({pid, ends[0], {}});
    }
    if (!started)
        std::fprintf(stderr, "dicerace: cannot start a simulation worker: %s\n",
                     std::strerror(errno));
    std::vector<bool> done(results.size(), false);
    bool ok = collect(workers, results, done);
    // reap stands first so that the workers already started are waited for even when collecting or
    // starting failed.
    ok = reap(workers) && ok && started;
    // A slot without a record would still hold a default result and distort the statistics.
    for (bool d : done) ok = ok && d;
    if (!ok) {
        std::fprintf(stderr, "dicerace: a simulation worker failed; no statistics\n");
        return std::nullopt;
    }
    return results;
}

}  // namespace app
