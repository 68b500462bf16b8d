/*
 * Launches the backend binary as a child process and talks to it over loopback HTTP. spawn() sends
 * the child's output to files; BackendProcess polls its log file there for the port, while
 * runBackend() waits for the child to end and then reads both files. A pid_ above 0 means a child
 * not yet reaped, and the code that reaps it sets pid_ to -1, so that no later signal goes to a
 * process id the system has given away again. Requests pass from formBody() through postRaw() to a
 * new client, and replyOf() turns a failed request into status 0.
 */
#include "BackendProcess.hpp"

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

extern char** environ;

namespace backendtest {

namespace {

using Clock = std::chrono::steady_clock;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

pid_t spawn(const std::vector<std::string>& args, const std::string& outFile,
            const std::string& errFile) {
    std::vector<char*> argv;
    // argv needs pointers to writable characters, so the path and the arguments are copied into
    // strings that outlive the posix_spawn call; `copies` must not change once argv points into
    // it.
    std::string binary = DICERACE_BACKEND_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // O_TRUNC matters on a restart with the same log file: an old "listening" line left in it
    // would give the constructor the port of the server before.
    posix_spawn_file_actions_addopen(&files, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    // posix_spawn returns its error instead of setting errno, and may leave pid undefined on
    // failure, hence the reset to -1.
    if (posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// The exit code once `pid` ends within `seconds`, -1 otherwise (or if it did not exit).
int waitFor(pid_t pid, double seconds) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        // With WNOHANG, waitpid gives 0 while the child still runs. A child ended by a signal has
        // no exit code and counts as -1.
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // -2 is kept apart from -1: here the child is still running and not reaped, so the caller has
    // to kill it and wait for it.
    return -2;
}

httplib::Client client(int port) {
    httplib::Client c("127.0.0.1", port);
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(10, 0);
    return c;
}

Reply replyOf(const httplib::Result& result) {
    // The result is empty when no response came, for instance after a refused connection or a
    // timeout; the default Reply then has status 0.
    if (!result) return {};
    return {result->status, result->body};
}

}  // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dicerace-backend-XXXXXX");
    // mkdtemp fills in the X's in place. If it fails, path_ stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

BackendProcess::BackendProcess(const std::string& database, const std::string& logFile,
                               std::vector<std::string> extra)
    : logFile_(logFile) {
    std::vector<std::string> args = {"--port", "0", "--database", database};
    args.insert(args.end(), extra.begin(), extra.end());
    pid_ = spawn(args, "/dev/null", logFile_);
    if (pid_ < 0) return;
    static const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        std::smatch m;
        std::string text = log();
        // The port is known only from this line, since "--port 0" lets the system choose. If 20
        // seconds pass without it, port_ stays 0 and pid_ stays set, so the destructor still kills
        // the child.
        if (std::regex_search(text, m, listening)) {
            port_ = std::stoi(m[1]);
            return;
        }
        int status = 0;
        // The child ended before it listened. This call has reaped it, so pid_ is cleared and
        // port_ stays 0.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

BackendProcess::~BackendProcess() {
    if (pid_ > 0) killHard();
}

int BackendProcess::stop(int signal, double seconds) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    int code = waitFor(pid_, seconds);
    if (code == -2) {
        killHard();
        return -1;
    }
    pid_ = -1;
    return code;
}

void BackendProcess::killHard() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string BackendProcess::log() const {
    return readFile(logFile_);
}

CommandResult runBackend(const std::vector<std::string>& args, const std::string& folder) {
    std::string out = folder + "/command.out";
    std::string err = folder + "/command.err";
    CommandResult r;
    pid_t pid = spawn(args, out, err);
    if (pid < 0) return r;
    r.exitCode = waitFor(pid, 10);
    // exitCode stays -2 after the kill, which tells a timeout from a failed start or a death by
    // signal, both -1.
    if (r.exitCode == -2) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    r.out = readFile(out);
    r.err = readFile(err);
    return r;
}

std::string formEncode(const std::string& bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a byte above 127 could be negative as a plain char, which isalnum and the
    // index c >> 4 cannot take. "$" is 0x24 and becomes "%24".
    for (unsigned char c : bytes) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += formEncode(name) + "=" + formEncode(value);
    }
    return body;
}

Reply post(int port, const std::string& path,
           const std::vector<std::pair<std::string, std::string>>& fields) {
    return postRaw(port, path, formBody(fields));
}

Reply postRaw(int port, const std::string& path, const std::string& body) {
    httplib::Client c = client(port);
    return replyOf(c.Post(path.c_str(), body, "application/x-www-form-urlencoded"));
}

Reply get(int port, const std::string& path) {
    httplib::Client c = client(port);
    return replyOf(c.Get(path.c_str()));
}

std::vector<std::string> profileFields(const std::string& answer) {
    std::vector<std::string> fields;
    if (answer.empty()) return fields;
    std::string rest = answer.substr(1);
    std::size_t start = 0;
    for (;;) {
        std::size_t at = rest.find('$', start);
        // At the last field `at` is npos and substr stops at the end of the text. "xa$$b" gives
        // "a", "" and "b": empty fields keep their place, so indexes stay stable.
        fields.push_back(rest.substr(start, at - start));
        if (at == std::string::npos) return fields;
        start = at + 1;
    }
}

}  // namespace backendtest
