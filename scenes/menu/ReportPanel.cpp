// The problem report: a line to type in, the report shaped as it will read above it, the send
// control, the status line and the notice that the report was sent.

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/text/PersianShaper.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "scenes/menu/MenuSceneParts.hpp"

namespace scenes::menu {

using engine::GameObject;

namespace {
using A = engine::Text::Alignment;

// The longest report the field takes, in characters.
constexpr std::size_t kReportLimit = 400;

void reportInput(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    GameObject& paper = element(scene, "preview", &panel, {0, 130}, {600, 420});
    picture(paper, "Textures/menu/dialogs/paper").raycastTarget = false;
    m.problemtxtfa = &label(element(scene, "problemtxtfa", &paper, {0, 0}, {556, 376}), "", 28);
    m.problemtxtfa->alignment = A::UpperRight;

    GameObject& field = element(scene, "problemtxt", &panel, {0, -150}, {600, 84});
    picture(field, "Textures/menu/dialogs/line");
    auto& input = field.addComponent<engine::InputField>();
    input.characterLimit = kReportLimit;
    // The field's own text, on one line, starts pale and turns white once the player types
    // (OnProblemtxtChange); Persian in it is drawn shaped as everywhere else. The whole
    // report reads above it.
    m.problemtext = &label(element(scene, "problemtext", &field, {0, 0}, {560, 48}), "", 28,
                           {0.75f, 0.82f, 0.95f, 1});
    m.problemtext->alignment = A::MiddleRight;
    engine::Text& own = *m.problemtext;
    input.onValueChanged = [&m, &own](const std::string& text) {
        own.text = engine::text::shapePersian(text);
        m.OnProblemtxtChange();
    };
    input.onEndEdit = [&m](const std::string&) { m.OnProblemtxtEnd(); };
    m.problemtxt = &input;
}

void sentNotice(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    GameObject& notice = element(scene, "problemsended", &panel, {0, 40}, {540, 340});
    picture(notice, "Textures/menu/dialogs/notice");
    label(element(scene, "title", &notice, {0, 80}, {460, 60}), "Thank you!", 40, kMenuPaper);
    label(element(scene, "text", &notice, {0, -10}, {460, 100}),
          "Your message was sent.\nWe read every one.", 28, kMenuPaper);
    closer(scene, notice, {226, 126}, notice, "problemsended", true);
    notice.setActive(false);
    m.problemsended = &notice;
}
}  // namespace

void buildReportPanel(engine::Scene& scene, game::MainMenu& m, GameObject& panel) {
    GameObject& card = element(scene, "reportCard", &panel, {0, 0}, {680, 1000});
    picture(card, "Textures/menu/dialogs/card").raycastTarget = false;
    label(element(scene, "title", &panel, {0, 440}, {400, 56}), "Report a problem", 34, kMenuPaper);
    label(element(scene, "hint", &panel, {0, 372}, {600, 40}),
          "Tell us what went wrong. Type below:", 26, kMenuPaper);
    reportInput(scene, m, panel);
    m.problemstat =
        &label(element(scene, "problemstat", &panel, {0, -240}, {560, 44}), "", 28, kMenuPaper);
    GameObject& send = button(scene, "btnsendproblem", &panel, {0, -370}, {260, 96}, m,
                              "sendProblem", "Textures/menu/dialogs/pill");
    label(element(scene, "label", &send, {0, 4}, {220, 60}), "Send", 36, kMenuPaper);
    sentNotice(scene, m, panel);
}

}  // namespace scenes::menu
