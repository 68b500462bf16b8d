// The problem report: the shaped preview of what the player types, and the sending, whose
// cleaned text stays in the input so that a failed report can be sent again.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/text/PersianShaper.hpp"
#include "engine/ui/InputField.hpp"
#include "game/Manager.hpp"
#include "menu/MainMenu.hpp"
#include "menu/MenuLog.hpp"
#include "menu/StatusLine.hpp"
#include "profile/backend/BackendForms.hpp"

namespace game {

void MainMenu::OnProblemtxtChange() {
    if (problemtext) problemtext->color = engine::Color{1, 1, 1, 1};
    // The preview is made afresh from the whole input at each change; the input itself is not
    // shaped here.
    if (problemtxtfa && problemtxt)
        problemtxtfa->text = engine::text::shapePersian(problemtxt->text());
}

void MainMenu::OnProblemtxtEnd() {
}

void MainMenu::sendProblem() {
    if (!problemtxt) return;
    backend::ProblemStatus status;
    status.problemstat = backend::ProblemStatus::kSending;
    // showProblemStatus applies both fields, so the notice's present state is copied in; otherwise
    // the struct's default would decide whether it shows.
    status.problemsended = problemsended && problemsended->activeSelf();
    showProblemStatus(status);
    const std::string cleaned = backend::cleanProblemReport(problemtxt->text());
    problemtxt->setText(cleaned);
    startRoutine(sendReport(cleaned));
}

// The text is taken by value because the routine outlives the sendProblem call that starts it: a
// reference to that local string would dangle after the wait.
engine::Routine MainMenu::sendReport(std::string cleaned) {
    const backend::BackendForm form =
        backend::insertProblemForm(engine().clock().nowUtc(), cleaned);
    const engine::HttpResult result = co_await engine().http().post(
        backend::joinUrl(Manager::backendHost, form.path), form.fields);
    menulog::request(engine(), form.path, result.ok);
    backend::ProblemStatus status;
    // Read again only after the answer, since the line and the notice may have changed during the
    // wait. problemReportAnswered then updates this copy before it is shown.
    status.problemstat = statusLine(problemstat);
    status.problemsended = problemsended && problemsended->activeSelf();
    backend::problemReportAnswered(status, result.ok);
    showProblemStatus(status);
}

void MainMenu::showProblemStatus(const backend::ProblemStatus& status) {
    setStatusLine(engine(), problemstat, "problemstat", status.problemstat);
    // Acting only on a difference keeps the log to one notice line per real change; sendProblem
    // and sendReport both pass through here for the same report.
    if (problemsended && problemsended->activeSelf() != status.problemsended) {
        problemsended->setActive(status.problemsended);
        menulog::notice(engine(), "problemsended", status.problemsended);
    }
}

}  // namespace game
