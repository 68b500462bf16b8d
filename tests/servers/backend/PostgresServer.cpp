#include "PostgresServer.hpp"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace backendtest {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const kUser = "dicerace";

bool hasServerPrograms(const fs::path& bin) {
    return fs::exists(bin / "initdb") && fs::exists(bin / "postgres");
}

// $DICERACE_POSTGRES_BIN, else the newest /usr/lib/postgresql/N/bin (Debian keeps the server
// programs there, off the PATH), else the PATH.
std::string serverPrograms() {
    if (const char* given = std::getenv("DICERACE_POSTGRES_BIN"); given && *given)
        return hasServerPrograms(given) ? given : "";
    std::error_code error;
    int newest = -1;
    std::string found;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
        const std::string version = entry.path().filename().string();
        if (version.empty() || version.find_first_not_of("0123456789") != std::string::npos)
            continue;
        if (hasServerPrograms(entry.path() / "bin") && std::stoi(version) > newest) {
            newest = std::stoi(version);
            found = (entry.path() / "bin").string();
        }
    }
    if (!found.empty()) return found;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && hasServerPrograms(folder)) return folder;
    return "";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct PgConnFree {
    void operator()(PGconn* c) const { PQfinish(c); }
};
struct PgResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};

std::unique_ptr<PGconn, PgConnFree> connect(const std::string& address) {
    const char* keywords[] = {"dbname", nullptr};
    const char* values[] = {address.c_str(), nullptr};
    return std::unique_ptr<PGconn, PgConnFree>(PQconnectdbParams(keywords, values, 1));
}

std::string fieldText(PGresult* r, int row) {
    const char* value = PQgetvalue(r, row, 0);
    if (PQftype(r, 0) != 17)
        return std::string(value, static_cast<std::size_t>(PQgetlength(r, row, 0)));
    // BYTEA in text form is hex ("\x…"); its bytes are what the backend stored.
    std::size_t length = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &length);
    std::string text(reinterpret_cast<const char*>(bytes), length);
    PQfreemem(bytes);
    return text;
}

}  // namespace

PostgresServer* PostgresServer::shared(std::string& whyNot) {
    static std::unique_ptr<PostgresServer> server;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        server.reset(new PostgresServer());
        if (!server->init(failure)) server.reset();
    }
    whyNot = failure;
    return server.get();
}

PostgresServer::~PostgresServer() {
    stop(SIGQUIT);
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

bool PostgresServer::init(std::string& whyNot) {
    bin_ = serverPrograms();
    if (bin_.empty()) {
        whyNot =
            "PostgreSQL's server programs (initdb, postgres) are not installed (Debian: "
            "apt-get install postgresql); set DICERACE_POSTGRES_BIN to their folder";
        return false;
    }
    if (geteuid() == 0) {
        // initdb and postgres refuse to run as root.
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) {
            whyNot = "running as root and there is no user \"nobody\" to run PostgreSQL as";
            return false;
        }
        uid_ = nobody->pw_uid;
        gid_ = nobody->pw_gid;
        switchUser_ = true;
    }
    std::string pattern = (fs::temp_directory_path() / "dicerace-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        whyNot = "cannot make a temporary folder";
        return false;
    }
    folder_ = pattern;
    if (switchUser_ && chown(folder_.c_str(), uid_, gid_) != 0) {
        whyNot = "cannot hand " + folder_ + " to the user nobody";
        return false;
    }
    const std::string log = folder_ + "/initdb.log";
    if (!runAsServerUser({bin_ + "/initdb", "-D", folder_ + "/data", "-U", kUser, "-A", "trust",
                          "-E", "UTF8", "--locale=C", "--no-sync", "--no-instructions"},
                         log, nullptr)) {
        whyNot = "initdb failed: " + readFile(log);
        return false;
    }
    return start(whyNot);
}

bool PostgresServer::runAsServerUser(const std::vector<std::string>& args,
                                     const std::string& logFile, pid_t* background) {
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log < 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec: the test program has threads.
        int null = open("/dev/null", O_RDONLY);
        if (null < 0 || dup2(null, 0) < 0 || dup2(log, 1) < 0 || dup2(log, 2) < 0) _exit(126);
        if (chdir(folder_.c_str()) != 0) _exit(126);
        if (switchUser_ && (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0))
            _exit(126);
        // A test program that dies leaves no server behind (set after setuid, which clears it).
        prctl(PR_SET_PDEATHSIG, SIGQUIT);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(log);
    if (pid < 0) return false;
    if (background) {
        *background = pid;
        return true;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool PostgresServer::start(std::string& whyNot) {
    const std::string log = folder_ + "/server.log";
    bool started = runAsServerUser(
        {bin_ + "/postgres", "-D", folder_ + "/data", "-c", "listen_addresses=", "-c",
         "unix_socket_directories=" + folder_, "-c", "fsync=off", "-c", "synchronous_commit=off",
         "-c", "full_page_writes=off", "-c", "shared_buffers=16MB", "-c", "max_connections=40"},
        log, &pid_);
    if (!started) {
        whyNot = "cannot start postgres";
        return false;
    }
    const std::string ping = "host=" + folder_ + " user=" + kUser + " dbname=postgres";
    auto deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        if (PQping(ping.c_str()) == PQPING_OK) return true;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            whyNot = "postgres stopped at its start: " + readFile(log);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    whyNot = "postgres did not take connections within 30 s: " + readFile(log);
    stop(SIGQUIT);
    return false;
}

void PostgresServer::stop(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void PostgresServer::crash() {
    stop(SIGQUIT);
}

std::string PostgresServer::address(const std::string& database, const std::string& extra) const {
    std::string uri = "postgresql:///" + database + "?host=" + folder_ + "&user=" + kUser;
    return extra.empty() ? uri : uri + "&" + extra;
}

std::string PostgresServer::createDatabase() {
    std::string name = "backend_" + std::to_string(++databases_);
    column(address("postgres"), "CREATE DATABASE " + name, {});
    return address(name);
}

std::vector<std::string> PostgresServer::column(const std::string& address, const std::string& sql,
                                                const std::vector<std::string>& params) {
    std::vector<std::string> values;
    auto conn = connect(address);
    if (PQstatus(conn.get()) != CONNECTION_OK) {
        ADD_FAILURE() << PQerrorMessage(conn.get());
        return values;
    }
    std::vector<const char*> bytes;
    std::vector<int> lengths, formats;
    for (const std::string& p : params) {
        bytes.push_back(p.data());
        lengths.push_back(static_cast<int>(p.size()));
        formats.push_back(1);
    }
    std::unique_ptr<PGresult, PgResultFree> r(
        PQexecParams(conn.get(), sql.c_str(), static_cast<int>(params.size()), nullptr,
                     bytes.data(), lengths.data(), formats.data(), 0));
    ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        ADD_FAILURE() << sql << ": " << PQresultErrorMessage(r.get());
        return values;
    }
    for (int row = 0; row < PQntuples(r.get()); ++row) values.push_back(fieldText(r.get(), row));
    return values;
}

}  // namespace backendtest
