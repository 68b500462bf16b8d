#pragma once

// A test with its own backend on a free port and a fresh database, plus the game's paths and
// a direct look into the database file for what the answers do not show.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BackendProcess.hpp"

namespace backendtest {

inline const std::string kCheckIn = "/pelion/db/morvalenet/updateuserdate.php";
inline const std::string kRegister = "/pelion/db/morvalenet/insert.php";
inline const std::string kProfile = "/pelion/db/morvalenet/getuser.php";
inline const std::string kNews = "/pelion/msg/morvaleNet/msg.php";
inline const std::string kFakeMenu = "/pelion/db/morvalenet/getfakeuser.php";
inline const std::string kFakeMatch = "/pelion/db/pelion/getfakeuser.php";
inline const std::string kAssets = "/pelion/db/morvalenet/morvsetasset.php";
inline const std::string kCoins = "/pelion/db/morvalenet/morvsetcoin.php";
inline const std::string kRename = "/pelion/db/morvalenet/updateusername.php";
inline const std::string kReport = "/pelion/db/morvalenet/morvsenderror.php";
inline const std::string kNameCheck = "/pelion/db/morvalenet/checkusername.php";
inline const std::string kWholeProfile = "/pelion/db/morvalenet/updateuser.php";
inline const std::string kOldWholeProfile = "/db/morvale/updateuser.php";

using Fields = std::vector<std::pair<std::string, std::string>>;

class BackendTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start(std::vector<std::string> extra = {}) {
        server_.reset();
        server_ = std::make_unique<BackendProcess>(folder_.database(),
                                                   folder_.path() + "/server.log", extra);
        ASSERT_GT(server_->port(), 0) << server_->log();
    }

    Reply send(const std::string& path, const Fields& fields) {
        return post(server_->port(), path, fields);
    }

    void registerPlayer(const std::string& id, const std::string& name) {
        Reply r = send(kRegister, {{"id", id}, {"name", name}, {"fDate", "2026/12/25"}});
        ASSERT_EQ(r.status, 200) << r.body;
    }

    std::vector<std::string> profile(const std::string& id) {
        Reply r = send(kProfile, {{"id", id}});
        EXPECT_EQ(r.status, 200) << r.body;
        return profileFields(r.body);
    }

    CommandResult command(std::vector<std::string> args) {
        args.push_back("--database");
        args.push_back(folder_.database());
        return runBackend(args, folder_.path());
    }

    // The texts of the first column of a fixed query, read straight from the file.
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> values;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(folder_.database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
                while (sqlite3_step(s) == SQLITE_ROW) {
                    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                    values.emplace_back(text ? text : "",
                                        static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
                }
            } else {
                ADD_FAILURE() << sqlite3_errmsg(db);
            }
            sqlite3_finalize(s);
        }
        sqlite3_close(db);
        return values;
    }

    int rows(const std::string& table) {
        std::vector<std::string> n = column("SELECT count(*) FROM " + table);
        return n.empty() ? -1 : std::stoi(n[0]);
    }

    TempFolder folder_;
    std::unique_ptr<BackendProcess> server_;
};

}  // namespace backendtest
