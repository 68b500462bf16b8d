/*
 * Applies parsed answers to the stored profile and moves the dialogs' status texts along. Profile
 * values are compared before they are written, so the merge can report whether anything changed. A
 * name change runs in two steps: the check stores a free name and leaves the status as it is, then
 * the answer to the change itself finishes the status.
 */
#include "profile/backend/BackendEffects.hpp"

#include <limits>

#include "profile/playerinfo.hpp"

namespace game::backend {

namespace {
// The sum is formed in long long because int overflow is undefined.
int saturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

int mergedCoins(int local, const ServerProfile& server) {
    // The larger balance is chosen before the addition: local 100, server 80 and 50 to add give
    // 150.
    int coins = local < server.coins ? server.coins : local;
    if (server.coinsToAdd > 0) coins = saturatingAdd(coins, server.coinsToAdd);
    return coins;
}

// Builds the result apart from the input, so the positions found stay valid. `word` must not be
// empty, or the loop would never advance.
void eraseAll(std::string& text, const std::string& word) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(word, from)) != std::string::npos;) {
        out.append(text, from, at - from);
        from = at + word.size();
    }
    out.append(text, from);
    text = std::move(out);
}
}  // namespace

// Each call adds coinsToAdd again, so one answer should be merged once.
bool mergeServerProfile(const ServerProfile& server) {
    bool changed = false;
    const int local = playerinfo::coin();
    const int coins = mergedCoins(local, server);
    if (coins != local) {
        playerinfo::setCoin(coins);
        changed = true;
    }
    // On equal counts the local list stays, even if the entries differ.
    if (countOwned(server.avatarUnlock) > countOwned(playerinfo::avatar_unlock())) {
        playerinfo::setAvatar_unlock(server.avatarUnlock);
        changed = true;
    }
    if (countOwned(server.diceUnlock) > countOwned(playerinfo::dice_unlock())) {
        playerinfo::setDice_unlock(server.diceUnlock);
        changed = true;
    }
    if (playerinfo::WinCount() < server.wins) {
        playerinfo::setWinCount(server.wins);
        changed = true;
    }
    if (playerinfo::LoseCount() < server.losses) {
        playerinfo::setLoseCount(server.losses);
        changed = true;
    }
    return changed;
}

std::optional<std::string> personalMessage(const ServerProfile& server) {
    if (server.message == "0") return std::nullopt;
    return messageText(server.message);
}

std::optional<std::string> acceptNews(const News& news, int version) {
    // The number must be strictly larger, so once it is stored below, the same news is not
    // returned again.
    if (news.number <= playerinfo::lastMsg() || news.version < version) return std::nullopt;
    playerinfo::setLastMsg(news.number);
    return messageText(news.text);
}

std::string cleanProblemReport(const std::string& report) {
    std::string text = report;
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The order affects the result: taking "exe" out of "selexeect" leaves "select", which the
    // last word then removes.
    for (const char* word : {"insert", "update", "delete", "exe", "select"}) eraseAll(text, word);
    return text;
}

void nameChangeAnswered(NameStatus& status, bool ok, const std::string& name) {
    // The profile takes the name even if the status no longer says a change is under way.
    if (ok) playerinfo::setUsername(name);
    namedUpdateAnswered(status, ok);
}

void namedUpdateAnswered(NameStatus& status, bool ok) {
    // A late answer must not overwrite a status that has already moved on.
    if (status.done != NameStatus::kChecking) return;
    if (ok) {
        status.done = "done";
    } else {
        status.done.clear();
        status.userexist = "error";
    }
}

bool nameCheckAnswered(NameStatus& status, const std::string& answer, const std::string& name) {
    if (nameTaken(answer)) {
        status.done.clear();
        status.userexist = "user name exist";
        return false;
    }
    playerinfo::setUsername(name);
    return true;
}

void problemReportAnswered(ProblemStatus& status, bool ok) {
    if (ok) {
        status.problemstat.clear();
        status.problemsended = true;
    } else {
        // A failure leaves problemsended untouched.
        status.problemstat = "error";
    }
}

}  // namespace game::backend
