#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/HttpClient.hpp"
#include "game/Manager.hpp"
#include "menu/MainMenu.hpp"
#include "menu/MenuLog.hpp"
#include "profile/backend/BackendAnswers.hpp"
#include "profile/backend/BackendEffects.hpp"
#include "profile/backend/BackendForms.hpp"
#include "profile/backend/BackendRoutines.hpp"
#include "profile/backend/FakeUsers.hpp"
#include "profile/playerinfo.hpp"

// Each entry into the menu registers the profile with the backend (or refreshes it from the
// server copy), asks for the news and for names for the computer seats. The four run side by
// side and each acts on its answer in the frame it arrives; each is logged with its path and
// whether it was answered. With no backend set nothing is sent, as in a match.

namespace game {

namespace {
std::vector<std::string> fieldsOf(const std::string& answer, std::string_view separator,
                                  bool dropFirst) {
    std::vector<std::string> out;
    const std::string_view body = dropFirst && !answer.empty() ? std::string_view(answer).substr(1)
                                                               : std::string_view(answer);
    for (std::string_view f : backend::splitAt(body, separator)) out.emplace_back(f);
    return out;
}
}  // namespace

void MainMenu::handOnMessage(const std::string& text) {
    backendMessages.push_back(text);
    showMessage(text);
}

void MainMenu::startBackendRequests() {
    const std::string host = Manager::backendHost;
    if (host.empty()) return;
    if (playerinfo::init() == 0)
        startRoutine(registerOnEntry(host));
    else
        startRoutine(refreshOnEntry(host));
    startRoutine(newsOnEntry(host));
    startRoutine(computerNamesOnEntry(host));
}

engine::Routine MainMenu::registerOnEntry(std::string host) {
    const backend::BackendForm form = backend::insertinitForm(engine().clock().nowUtc());
    const engine::HttpResult result =
        co_await engine().http().post(backend::joinUrl(host, form.path), form.fields);
    menulog::request(engine(), form.path, result.ok);
    // Until the backend has answered once the profile is not registered, and the next entry
    // tries again.
    if (result.ok) playerinfo::setInit(1);
}

engine::Routine MainMenu::refreshOnEntry(std::string host) {
    const backend::BackendForm form = backend::getUserForm();
    const engine::HttpResult result =
        co_await engine().http().post(backend::joinUrl(host, form.path), form.fields);
    menulog::request(engine(), form.path, result.ok);
    if (!result.ok) {
        // The menu goes on with the local profile; the notice offers to try again.
        if (DCobj) DCobj->setActive(true);
        menulog::notice(engine(), "DCobj", true);
        co_return;
    }
    if (result.body.empty()) {
        co_await engine::seconds(backend::kEmptyProfilePauseSeconds);
        co_return;
    }
    const auto server = backend::parseServerProfile(result.body);
    if (!server) co_return;  // an unreadable answer changes nothing
    useritem = fieldsOf(result.body, "$", true);
    const bool changed = backend::mergeServerProfile(*server);
    if (const auto text = backend::personalMessage(*server)) handOnMessage(*text);
    if (changed) {
        UpdateMenu();
        UpdateStore();
    }
}

engine::Routine MainMenu::newsOnEntry(std::string host) {
    const backend::BackendForm form = backend::getmsgForm();
    const engine::HttpResult result =
        co_await engine().http().post(backend::joinUrl(host, form.path), form.fields);
    menulog::request(engine(), form.path, result.ok);
    if (!result.ok) co_return;
    const auto news = backend::parseNews(result.body);
    if (!news) co_return;
    if (const auto text = backend::acceptNews(*news, ver)) handOnMessage(*text);
}

engine::Routine MainMenu::computerNamesOnEntry(std::string host) {
    co_await engine::seconds(backend::kFakeUsersDelaySeconds);
    const backend::BackendForm form = backend::getfakeMenuForm(engine().clock().nowUtc());
    const engine::HttpResult result =
        co_await engine().http().post(backend::joinUrl(host, form.path), form.fields);
    menulog::request(engine(), form.path, result.ok);
    const auto users = result.ok ? backend::parseFakeUsers(result.body) : std::nullopt;
    if (users) fake = fieldsOf(result.body, "#", false);
    // A failed or unusable answer gives the "guest-" names, as the rules for them say.
    prepareComputerIdentities(engine().random(), playerinfo::username(), users ? &*users : nullptr);
    computerNamesReady_ = true;
}

}  // namespace game
