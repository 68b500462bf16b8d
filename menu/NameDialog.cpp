// The profile panel's name input: cleaning what the player typed, saving it on the backend
// and in the profile, and the two status lines that follow the answer.

#include "engine/core/Engine.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/ui/InputField.hpp"
#include "game/Manager.hpp"
#include "menu/MainMenu.hpp"
#include "menu/MenuLog.hpp"
#include "menu/NameText.hpp"
#include "menu/StatusLine.hpp"
#include "profile/backend/BackendForms.hpp"

namespace game {

void MainMenu::registerDialogCalls() {
    registerCall("checkillegalStr", [this] { checkillegalStr(); });
    registerCall("SaveName", [this] { SaveName(); });
    registerCall("clear", [this] { clear(); });
    registerCall("CheckuserExist", [this] { CheckuserExist(); });
    registerCall("OnProblemtxtChange", [this] { OnProblemtxtChange(); });
    registerCall("OnProblemtxtEnd", [this] { OnProblemtxtEnd(); });
    registerCall("sendProblem", [this] { sendProblem(); });
}

void MainMenu::checkillegalStr() {
    clear();
    if (!profileTxt) return;
    profileTxt->setText(cutToUtf16Units(withoutIllegalNameText(profileTxt->text()), kNameLimit));
}

void MainMenu::SaveName() {
    clear();
    if (!profileTxt) return;
    // The field holds the saved name, shaped, until the player types a new one: saving that
    // again must not shape it a second time.
    profileTxt->setText(shapedName(profileTxt->text()));
    backend::NameStatus status;
    status.done = backend::NameStatus::kChecking;
    showNameStatus(status);
    startRoutine(changeName(profileTxt->text()));
}

void MainMenu::clear() {
    showNameStatus({});
}

void MainMenu::CheckuserExist() {
    if (profileTxt) startRoutine(checkName(profileTxt->text()));
}

// The backend stores the name that was sent, so that is the one the profile keeps, even if
// the player has typed on since.
engine::Routine MainMenu::changeName(std::string name) {
    const backend::BackendForm form = backend::updateusernameForm(name);
    const engine::HttpResult result = co_await engine().http().post(
        backend::joinUrl(Manager::backendHost, form.path), form.fields);
    menulog::request(engine(), form.path, result.ok);
    backend::NameStatus status = nameStatus();
    backend::nameChangeAnswered(status, result.ok, name);
    showNameStatus(status);
}

engine::Routine MainMenu::checkName(std::string name) {
    const backend::BackendForm form = backend::checkuserExistForm(name);
    const engine::HttpResult result = co_await engine().http().post(
        backend::joinUrl(Manager::backendHost, form.path), form.fields);
    menulog::request(engine(), form.path, result.ok);
    if (!result.ok) co_return;
    backend::NameStatus status = nameStatus();
    const bool free = backend::nameCheckAnswered(status, result.body, name);
    showNameStatus(status);
    if (free) co_await changeName(name);
}

backend::NameStatus MainMenu::nameStatus() const {
    backend::NameStatus status;
    status.done = statusLine(done);
    status.userexist = statusLine(userexist);
    return status;
}

void MainMenu::showNameStatus(const backend::NameStatus& status) {
    setStatusLine(engine(), done, "done", status.done);
    setStatusLine(engine(), userexist, "userexist", status.userexist);
}

}  // namespace game
