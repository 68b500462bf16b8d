#pragma once

// What the backend's answers do to the profile and to the status texts of the menu.

#include <optional>
#include <string>

#include "profile/backend/BackendAnswers.hpp"

namespace game::backend {

// The news version this build shows at least, unless the menu sets another.
inline constexpr int kNewsVersion = 60;

// Takes over from the server copy every value that is larger there (for an ownership list:
// one that owns more entries) and adds the coins to add. A refresh never takes coins away: the
// server's coins count only when larger, a negative amount to add is ignored, and a sum
// beyond the largest int stops there. True when any profile value changed.
bool mergeServerProfile(const ServerProfile& server);

// The text to show for the server's personal message, none for "0".
std::optional<std::string> personalMessage(const ServerProfile& server);

// A news message newer than the last one shown and meant for this version (or a later one)
// is stored as shown and its text returned; anything else returns none.
std::optional<std::string> acceptNews(const News& news, int version = kNewsVersion);

// A problem report as it may be sent: lower case (ASCII letters; other text is kept byte for
// byte), then every "insert", "update", "delete", "exe" and "select" taken out, in that order.
std::string cleanProblemReport(const std::string& report);

// The name dialog's status texts.
struct NameStatus {
    static constexpr const char* kChecking = "checking...";
    std::string done;       // "checking..." while a change is on its way, then "done"
    std::string userexist;  // "user name exist" or "error"
};

// The name change answered: the backend holds `name` now, so the profile does too; the
// status moves on only while it still says a change is on its way.
void nameChangeAnswered(NameStatus& status, bool ok, const std::string& name);
// The same texts for the whole-profile update with a given name, which leaves the profile be.
void namedUpdateAnswered(NameStatus& status, bool ok);
// The name check answered: a taken name sets the status; a free one is stored, and true says
// that the name change is to follow.
bool nameCheckAnswered(NameStatus& status, const std::string& answer, const std::string& name);

// The problem report's status.
struct ProblemStatus {
    static constexpr const char* kSending = "Sendin message...";
    std::string problemstat;
    bool problemsended = false;  // the "sent" notice is shown
};
void problemReportAnswered(ProblemStatus& status, bool ok);

}  // namespace game::backend
