/*
 * Builds each backend request as a path plus named fields, filled from the profile at the moment
 * of the call. Nothing is sent from here, and later profile changes do not reach a form already
 * built. Anything to be reported must therefore be stored in the profile first, except names and
 * reports, which some forms take as arguments. Dates come from the caller as UTC, and hosts are
 * kept apart from paths until joinUrl puts them together.
 */
#include "profile/backend/BackendForms.hpp"

#include <cstdio>

#include "engine/settings/Settings.hpp"
#include "profile/playerinfo.hpp"

namespace game::backend {

namespace {
// Ends in a slash, because dbPath appends the script name directly.
constexpr const char* kDb = "/pelion/db/morvalenet/";

std::string dbPath(const char* script) {
    return std::string(kDb) + script;
}

// The whole-profile update; the loss count travels only with the coin update, so "ls" and
// the fields the game no longer keeps (cards, level, experience) go as 0.
engine::FormFields wholeProfile(const std::string& name, bool withCardList) {
    engine::FormFields fields = {
        {"id", playerinfo::userid()},
        {"name", name},
        {"av", std::to_string(playerinfo::Avatar())},
        {"coin", std::to_string(playerinfo::coin())},
        {"dice", std::to_string(playerinfo::Dice())},
        {"crd", "0"},
        {"lvl", "0"},
        {"xp", "0"},
        {"wn", std::to_string(playerinfo::WinCount())},
        {"ls", "0"},
        {"dice_un", playerinfo::dice_unlock()},
    };
    // Added between the dice list and the avatar list, so the field order is the same with or
    // without it.
    if (withCardList) fields.emplace_back("crd_un", "0");
    fields.emplace_back("av_un", playerinfo::avatar_unlock());
    return fields;
}
}  // namespace

BackendHosts backendHostsFrom(const engine::Settings& settings) {
    return {settings.getString("net.backend"), settings.getString("net.old_backend")};
}

// Leaves exactly one slash at the joint: "host//" and "/a.php" give "host/a.php". An empty base
// still yields a leading slash.
std::string joinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string url(base);
    url += '/';
    url += path;
    return url;
}

std::string formatBackendTime(const engine::DateTime& time) {
    // "07:05:09" needs 9 bytes with its terminator; snprintf cuts off anything beyond the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    return text;
}

BackendForm updatelstDateForm(const engine::DateTime& utc) {
    return {dbPath("updateuserdate.php"),
            {{"id", playerinfo::userid()}, {"lstdate", engine::formatBackendDate(utc)}}};
}

BackendForm insertinitForm(const engine::DateTime& utc) {
    return {dbPath("insert.php"),
            {{"id", playerinfo::userid()},
             {"name", playerinfo::username()},
             {"fDate", engine::formatBackendDate(utc)}}};
}

BackendForm getUserForm() {
    return {dbPath("getuser.php"), {{"id", playerinfo::userid()}}};
}

BackendForm getmsgForm() {
    // This path lies outside the directory in kDb, so it is written out in full; the request
    // carries no fields.
    return {"/pelion/msg/morvaleNet/msg.php", {}};
}

BackendForm getfakeMenuForm(const engine::DateTime& utc) {
    return {dbPath("getfakeuser.php"),
            {{"id", playerinfo::userid()}, {"lstdate", engine::formatBackendDate(utc)}}};
}

BackendForm getfakeMatchForm(const engine::DateTime& utc) {
    // Same script name and fields as the menu's request but a different directory, so dbPath
    // cannot be used.
    return {"/pelion/db/pelion/getfakeuser.php",
            {{"id", playerinfo::userid()}, {"lstdate", engine::formatBackendDate(utc)}}};
}

BackendForm setAssetForm() {
    // The keys differ from those of the whole-profile update: dice is "dc" here and "dice" there,
    // and the lists are "unav" and "undc" instead of "av_un" and "dice_un".
    return {dbPath("morvsetasset.php"),
            {{"id", playerinfo::userid()},
             {"coin", std::to_string(playerinfo::coin())},
             {"av", std::to_string(playerinfo::Avatar())},
             {"dc", std::to_string(playerinfo::Dice())},
             {"unav", playerinfo::avatar_unlock()},
             {"undc", playerinfo::dice_unlock()}}};
}

BackendForm setCoinForm() {
    return {dbPath("morvsetcoin.php"),
            {{"id", playerinfo::userid()},
             {"coin", std::to_string(playerinfo::coin())},
             {"wn", std::to_string(playerinfo::WinCount())},
             {"ls", std::to_string(playerinfo::LoseCount())}}};
}

BackendForm updateusernameForm(const std::string& name) {
    // The name is passed in because the profile may not hold it yet; nameChangeAnswered stores it
    // after a successful answer.
    return {dbPath("updateusername.php"), {{"id", playerinfo::userid()}, {"name", name}}};
}

BackendForm insertProblemForm(const engine::DateTime& utc, const std::string& cleanedReport) {
    // The report is sent as given, so the caller has to run it through cleanProblemReport first.
    return {dbPath("morvsenderror.php"),
            {{"id", playerinfo::userid()},
             {"name", playerinfo::username()},
             {"date", engine::formatBackendDate(utc)},
             {"time", formatBackendTime(utc)},
             {"err", cleanedReport}}};
}

BackendForm checkuserExistForm(const std::string& name) {
    return {dbPath("checkusername.php"), {{"id", playerinfo::userid()}, {"name", name}}};
}

BackendForm updateuserForm() {
    return {dbPath("updateuser.php"), wholeProfile(playerinfo::username(), false)};
}

BackendForm updateuserNamedForm(const std::string& name) {
    // Sends the given name in place of the stored one and is the one caller that includes
    // "crd_un".
    return {dbPath("updateuser.php"), wholeProfile(name, true)};
}

BackendForm updateuserWinLoseForm() {
    // Same fields as updateuserForm, sent to a path outside kDb.
    return {"/db/morvale/updateuser.php", wholeProfile(playerinfo::username(), false)};
}

}  // namespace game::backend
