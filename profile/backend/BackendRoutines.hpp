#pragma once

// The timed sequences that send the backend's requests and act on the answers. Each is
// started by the component that owns the request (Component::startRoutine) and ends with it;
// the client, the clock and the random source are the engine's and outlive every scene. The
// forms are built when a routine sends, from the profile as it is then.

#include <functional>
#include <string>

#include "engine/routine/Routine.hpp"
#include "profile/backend/BackendEffects.hpp"
#include "profile/backend/BackendForms.hpp"

namespace engine {
class Clock;
class HttpClient;
class Random;
}  // namespace engine

namespace game::backend {

// The seconds the startup check-in waits before it tries again.
inline constexpr float kCheckInRetrySeconds = 2.0f;
// The pause before the fake-user request goes out.
inline constexpr float kFakeUsersDelaySeconds = 0.02f;
// The pause after an empty profile answer.
inline constexpr float kEmptyProfilePauseSeconds = 0.1f;

// The startup check-in: sends until one report succeeds, then calls `succeeded`. Every
// failure calls `failed` with the error text before the next try, 2 s later. Any answer of
// the backend, even an error text it wrote itself, is a success.
engine::Routine checkIn(engine::HttpClient& http, const engine::Clock& clock, std::string backend,
                        std::function<void(const std::string& error)> failed,
                        std::function<void()> succeeded);

// Registration: the profile counts as registered once the backend has answered.
engine::Routine registerProfile(engine::HttpClient& http, const engine::Clock& clock,
                                std::string backend);

struct RefreshHooks {
    std::function<void()> disconnected;                    // the request failed
    std::function<void(const std::string& text)> message;  // a personal message to show
    std::function<void()> changed;                         // the profile took something over
};
// The profile refresh from the server copy. An empty or unreadable answer changes nothing.
engine::Routine refreshProfile(engine::HttpClient& http, std::string backend, RefreshHooks hooks);

// The news: `show` gets the text of a message not shown before. Failures are silent.
engine::Routine fetchNews(engine::HttpClient& http, std::string backend,
                          std::function<void(const std::string& text)> show,
                          int version = kNewsVersion);

// Names and avatars for the computer seats, into the seat table; a failure or an unusable
// answer gives the "guest-" names. `form` is getfakeMenuForm or getfakeMatchForm, chosen by
// the owner; the player's name is read when the answer comes.
engine::Routine fetchFakeUsers(engine::HttpClient& http, engine::Random& random,
                               std::string backend, BackendForm form);

// An update whose answer nobody reads: it goes on although its sender leaves the scene.
void sendAndForget(engine::HttpClient& http, const std::string& backend, const BackendForm& form);

// A whole-profile update (updateuserForm to the backend, updateuserWinLoseForm to the older
// host): the profile counts as registered once either has answered.
engine::Routine sendWholeProfile(engine::HttpClient& http, std::string host, BackendForm form);
// The whole profile under a given name; only the name dialog's status follows the answer.
engine::Routine sendNamedProfile(engine::HttpClient& http, std::string backend, std::string name,
                                 NameStatus& status);

// Stores `name` on the backend and then in the profile. `status` belongs to the owner of the
// routine, which it outlives.
engine::Routine changeName(engine::HttpClient& http, std::string backend, std::string name,
                           NameStatus& status);
// Asks whether `name` is taken; a free name is stored and then changed as above. A failed
// check changes nothing.
engine::Routine checkName(engine::HttpClient& http, std::string backend, std::string name,
                          NameStatus& status);

// Cleans and sends a problem report; `report` (the owner's input text) shows the cleaned text.
engine::Routine sendProblemReport(engine::HttpClient& http, const engine::Clock& clock,
                                  std::string backend, std::string& report, ProblemStatus& status);

}  // namespace game::backend
