/*
 * Turns the arguments into one Invocation with CLI11. Options are bound by reference to its
 * fields, whose initial values serve as defaults, and the operator commands' callbacks only record
 * which command was chosen; nothing is carried out here. The settings are registered on the
 * top-level app, so serving and the commands share them. parseCommandLine registers everything,
 * parses once, and only then fills in a database path that is still empty.
 */
#include "servers/backend/CommandLine.hpp"

#include <CLI/CLI.hpp>

namespace backend {

namespace {

// Both or neither: a certificate without its key (or the reverse) cannot serve https, and
// falling back to plain http would send the players' data in the clear.
void addTlsOptions(CLI::App& app, Tls& tls) {
    CLI::Option* cert = app.add_option(
        "--tls-cert", tls.certFile,
        "Serve https with this certificate (PEM; the server's, then any intermediate ones); "
        "needs --tls-key");
    CLI::Option* key =
        app.add_option("--tls-key", tls.keyFile,
                       "The certificate's private key (PEM, no passphrase); needs --tls-cert");
    // A need works in one direction only, so it is set on both options. Either one alone is then a
    // parse error, which stops the program with code 2.
    cert->needs(key);
    key->needs(cert);
}

void addServeOptions(CLI::App& app, Settings& s) {
    app.add_option("--bind", s.bind, "Address to listen on")->capture_default_str();
    app.add_option("--port", s.port, "Port to listen on; 0 picks a free one (printed on stderr)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    // The default path is worked out only after parsing, so the help text describes it instead of
    // capturing a value.
    app.add_option("--database", s.database,
                   "SQLite file (default $XDG_DATA_HOME/dicerace/backend.sqlite3, else "
                   "~/.local/share/dicerace/backend.sqlite3), or a PostgreSQL server as a "
                   "libpq URI (postgresql://USER@HOST/DBNAME)");
    app.add_option("--threads", s.threads, "Requests handled at once")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    // Range takes one type for both bounds, hence the explicit std::size_t; the upper bound is
    // 16777216 bytes.
    app.add_option("--max-body", s.limits.maxBody, "Largest request body in bytes (413 beyond)")
        ->check(CLI::Range(std::size_t{256}, std::size_t{1} << 24))
        ->capture_default_str();
    app.add_option("--rate", s.limits.ratePerSecond,
                   "Requests per second per client address (429 beyond); 0 turns it off")
        ->check(CLI::Range(0.0, 1e6))
        ->capture_default_str();
    app.add_option("--max-field", s.limits.maxField,
                   "Longest id, name, date or list in bytes (400 beyond)")
        ->check(CLI::Range(std::size_t{16}, std::size_t{4096}))
        ->capture_default_str();
    app.add_option("--max-report", s.limits.maxReport,
                   "Longest problem report text in bytes (400 beyond)")
        ->check(CLI::Range(std::size_t{16}, std::size_t{1} << 20))
        ->capture_default_str();
    addTlsOptions(app, s.tls);
}

void addOperatorCommands(CLI::App& app, Invocation& inv) {
    CLI::App* news = app.add_subcommand("news", "News messages");
    // Without this, a bare "news" would parse well and leave the command at Serve.
    news->require_subcommand(1);
    CLI::App* add = news->add_subcommand("add", "Add a news message; the newest is served");
    add->add_option("--text", inv.newsText, "The message (line breaks allowed)")->required();
    add->add_option("--version", inv.newsVersion, "Lowest game version that shows it")
        ->capture_default_str();
    add->callback([&inv] { inv.command = Command::AddNews; });

    CLI::App* reports = app.add_subcommand("reports", "List the problem reports players sent");
    reports->callback([&inv] { inv.command = Command::ListReports; });

    CLI::App* gift = app.add_subcommand("gift", "Give a player coins at their next visit");
    // Names without dashes are positional and filled in the order they are added: "gift p7 500"
    // sets giftId to p7 and giftCoins to 500.
    gift->add_option("ID", inv.giftId, "The player's id")->required();
    gift->add_option("COINS", inv.giftCoins, "Coins to add (replaces an earlier gift)")->required();
    gift->callback([&inv] { inv.command = Command::Gift; });
}

}  // namespace

Parsed parseCommandLine(int argc, char** argv) {
    // The app keeps references to this object, in its options and its callbacks, so it must
    // outlive the parse.
    Invocation inv;
    CLI::App app{
        "dicerace-backend: the reference web backend of Dice Race. Without a command it serves "
        "the game's form posts over HTTP, or HTTPS with --tls-cert and --tls-key; the commands "
        "manage the same database."};
    // Options such as --database may also follow a command.
    app.fallthrough();
    app.require_subcommand(0, 1);
    addServeOptions(app, inv.settings);
    // Subcommands copy the fallthrough setting when they are created, so they have to be added
    // after it is switched on.
    addOperatorCommands(app, inv);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error and returns CLI11's own code, which is 0 for help; the
        // various error codes are folded into 2.
        int code = app.exit(e);
        return {std::nullopt, code == 0 ? 0 : 2};
    }
    if (inv.settings.database.empty()) inv.settings.database = defaultDatabasePath();
    return {inv, 0};
}

}  // namespace backend
