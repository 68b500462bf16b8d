#pragma once

// A test with its own backend on a free port and a fresh database (an SQLite file or a
// database on a PostgreSQL server), plus the game's paths and a direct look into the
// database for what the answers do not show.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BackendProcess.hpp"
#include "TestDatabase.hpp"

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

// Runs against the store given as the test's parameter (see INSTANTIATE_STORES), or the one
// kind() names.
class BackendTest : public ::testing::Test, public ::testing::WithParamInterface<StoreKind> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openDatabase());
        if (IsSkipped()) return;
        start();
    }

    virtual StoreKind kind() const { return GetParam(); }

    void openDatabase() {
        if (kind() == StoreKind::Sqlite) {
            db_ = sqliteDatabase(folder_.database());
            return;
        }
        std::string whyNot;
        db_ = postgresDatabase(whyNot);
        if (db_) return;
        if (postgresRequired()) FAIL() << "PostgreSQL is required here: " << whyNot;
        GTEST_SKIP() << "PostgreSQL cannot be run here: " << whyNot;
    }

    void start(std::vector<std::string> extra = {}) {
        server_.reset();
        server_ =
            std::make_unique<BackendProcess>(db_->address(), folder_.path() + "/server.log", extra);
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
        args.push_back(db_->address());
        return runBackend(args, folder_.path());
    }

    // The texts of the first column of a fixed query, read straight from the database.
    std::vector<std::string> column(const std::string& sql,
                                    const std::vector<std::string>& params = {}) {
        return db_->column(sql, params);
    }

    int rows(const std::string& table) {
        std::vector<std::string> n = column("SELECT count(*) FROM " + table);
        return n.empty() ? -1 : std::stoi(n[0]);
    }

    TempFolder folder_;
    std::unique_ptr<TestDatabase> db_;
    std::unique_ptr<BackendProcess> server_;
};

// Every test of `suite` runs once on an SQLite file and once on a PostgreSQL server.
#define INSTANTIATE_STORES(suite) \
    INSTANTIATE_TEST_SUITE_P(     \
        Stores, suite, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeKindName)

}  // namespace backendtest
