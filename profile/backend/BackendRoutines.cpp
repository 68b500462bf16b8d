/*
 * Each routine carries one backend exchange from form to effect: it gets a form, suspends on the
 * POST, and hands the outcome to the profile, a status object or a callback. Most build the form
 * themselves just before the request, so it holds the profile's values of that moment; two take it
 * ready-made from the caller. Strings and forms are passed by value because a routine lives on
 * after the call that started it, while the objects passed by reference must stay alive until it
 * ends.
 */
#include "profile/backend/BackendRoutines.hpp"

#include "engine/net/HttpClient.hpp"
#include "engine/random/Random.hpp"
#include "engine/time/Clock.hpp"
#include "profile/backend/FakeUsers.hpp"
#include "profile/playerinfo.hpp"

namespace game::backend {

namespace {
// Hands back the request instead of waiting for it, so the caller chooses between awaiting it and
// detaching it.
engine::HttpRequest send(engine::HttpClient& http, const std::string& backend,
                         const BackendForm& form) {
    return http.post(joinUrl(backend, form.path), form.fields);
}
}  // namespace

engine::Routine checkIn(engine::HttpClient& http, const engine::Clock& clock, std::string backend,
                        std::function<void(const std::string& error)> failed,
                        std::function<void()> succeeded) {
    for (;;) {
        // Built anew on each pass, so a retry reports the time of that try, not of the first.
        const BackendForm form = updatelstDateForm(clock.nowUtc());
        const engine::HttpResult result = co_await send(http, backend, form);
        if (result.ok) break;
        if (failed) failed(result.error);
        co_await engine::seconds(kCheckInRetrySeconds);
    }
    if (succeeded) succeeded();
}

engine::Routine registerProfile(engine::HttpClient& http, const engine::Clock& clock,
                                std::string backend) {
    const BackendForm form = insertinitForm(clock.nowUtc());
    const engine::HttpResult result = co_await send(http, backend, form);
    // After a failure the init flag keeps its earlier value.
    if (result.ok) playerinfo::setInit(1);
}

engine::Routine refreshProfile(engine::HttpClient& http, std::string backend, RefreshHooks hooks) {
    const BackendForm form = getUserForm();
    const engine::HttpResult result = co_await send(http, backend, form);
    if (!result.ok) {
        if (hooks.disconnected) hooks.disconnected();
        co_return;
    }
    // Tested before parsing: an empty body ends the routine after the pause without calling a
    // hook.
    if (result.body.empty()) {
        co_await engine::seconds(kEmptyProfilePauseSeconds);
        co_return;
    }
    const auto server = parseServerProfile(result.body);
    if (!server) co_return;
    // The merge comes first, so both hooks run after the profile has taken its new values. The
    // message does not depend on `changed`.
    const bool changed = mergeServerProfile(*server);
    if (const auto text = personalMessage(*server); text && hooks.message) hooks.message(*text);
    if (changed && hooks.changed) hooks.changed();
}

engine::Routine fetchNews(engine::HttpClient& http, std::string backend,
                          std::function<void(const std::string& text)> show, int version) {
    const BackendForm form = getmsgForm();
    const engine::HttpResult result = co_await send(http, backend, form);
    if (!result.ok) co_return;
    const auto news = parseNews(result.body);
    if (!news) co_return;
    if (const auto text = acceptNews(*news, version); text && show) show(*text);
}

engine::Routine fetchFakeUsers(engine::HttpClient& http, engine::Random& random,
                               std::string backend, BackendForm form) {
    co_await engine::seconds(kFakeUsersDelaySeconds);
    const engine::HttpResult result = co_await send(http, backend, form);
    // A failed request and an unparsable answer both end as a null pointer, so the seats are
    // filled in either case.
    const auto users = result.ok ? parseFakeUsers(result.body) : std::nullopt;
    prepareComputerIdentities(random, playerinfo::username(), users ? &*users : nullptr);
}

void sendAndForget(engine::HttpClient& http, const std::string& backend, const BackendForm& form) {
    send(http, backend, form).detach();
}

engine::Routine sendWholeProfile(engine::HttpClient& http, std::string host, BackendForm form) {
    const engine::HttpResult result = co_await send(http, host, form);
    if (result.ok) playerinfo::setInit(1);
}

engine::Routine sendNamedProfile(engine::HttpClient& http, std::string backend, std::string name,
                                 NameStatus& status) {
    const BackendForm form = updateuserNamedForm(name);
    const engine::HttpResult result = co_await send(http, backend, form);
    namedUpdateAnswered(status, result.ok);
}

engine::Routine changeName(engine::HttpClient& http, std::string backend, std::string name,
                           NameStatus& status) {
    const BackendForm form = updateusernameForm(name);
    const engine::HttpResult result = co_await send(http, backend, form);
    nameChangeAnswered(status, result.ok, name);
}

engine::Routine checkName(engine::HttpClient& http, std::string backend, std::string name,
                          NameStatus& status) {
    const BackendForm form = checkuserExistForm(name);
    const engine::HttpResult result = co_await send(http, backend, form);
    if (!result.ok) co_return;
    // Awaited here rather than started separately, so `name` and `status` stay valid for it and
    // the change ends with this routine's owner.
    if (nameCheckAnswered(status, result.body, name))
        co_await changeName(http, backend, name, status);
}

engine::Routine sendProblemReport(engine::HttpClient& http, const engine::Clock& clock,
                                  std::string backend, std::string& report, ProblemStatus& status) {
    // Set before the request suspends the routine, so the owner sees the sending state while the
    // answer is pending.
    status.problemstat = ProblemStatus::kSending;
    report = cleanProblemReport(report);
    const BackendForm form = insertProblemForm(clock.nowUtc(), report);
    const engine::HttpResult result = co_await send(http, backend, form);
    problemReportAnswered(status, result.ok);
}

}  // namespace game::backend
