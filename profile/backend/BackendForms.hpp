#pragma once

// The form of every request the game sends to its web backend: the path and the fields in
// the order the backend reads them, with the values of the profile at the moment the form is
// built. Dates and times are UTC: "YYYY/MM/DD" and "HH:MM:SS".

#include <string>
#include <string_view>

#include "engine/net/FormFields.hpp"
#include "engine/time/Clock.hpp"

namespace engine {
class Settings;
}

namespace game::backend {

struct BackendForm {
    std::string path;  // from the host's root, starting with "/"
    engine::FormFields fields;
};

// The base URLs of the web backend and of the older host one update still goes to, from the
// settings "net.backend" and "net.old_backend".
struct BackendHosts {
    std::string backend;
    std::string oldBackend;
};
BackendHosts backendHostsFrom(const engine::Settings& settings);

// `base` and `path` with exactly one "/" between them, whichever of the two carries it.
std::string joinUrl(std::string_view base, std::string_view path);

// "HH:MM:SS", zero-padded.
std::string formatBackendTime(const engine::DateTime& time);

// The startup check-in, and the same report from the main menu.
BackendForm updatelstDateForm(const engine::DateTime& utc);
// Registration of a new profile.
BackendForm insertinitForm(const engine::DateTime& utc);
// The server copy of the profile.
BackendForm getUserForm();
// The news message: an empty form.
BackendForm getmsgForm();
// Names for computer seats, as the main menu asks for them and as a replayed match does.
BackendForm getfakeMenuForm(const engine::DateTime& utc);
BackendForm getfakeMatchForm(const engine::DateTime& utc);
// Send-and-forget updates after a purchase and after coins changed.
BackendForm setAssetForm();
BackendForm setCoinForm();
// Storing `name` as the player's name.
BackendForm updateusernameForm(const std::string& name);
// A problem report; `cleanedReport` has been through cleanProblemReport.
BackendForm insertProblemForm(const engine::DateTime& utc, const std::string& cleanedReport);
// Whether `name` is taken.
BackendForm checkuserExistForm(const std::string& name);
// The whole profile, with the profile's name or with a given one.
BackendForm updateuserForm();
BackendForm updateuserNamedForm(const std::string& name);
// The whole profile to the older host (same fields as updateuserForm).
BackendForm updateuserWinLoseForm();

}  // namespace game::backend
