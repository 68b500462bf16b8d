#pragma once

// The menu scene with the profile panel, the problem report and the news dialog in it, for
// typing into and pressing as a player would, and a wait for the backend's answers.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "BackendServer.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "support/MenuScene.hpp"

namespace menutest {

// The backend stand-in outlives the engine: the engine's client closes its connections
// first, so the stand-in need not wait for them when it stops.
struct StandInHolder {
    std::optional<backendtest::BackendServer> standIn;
};

struct ProfileDialogsScene : StandInHolder, MenuScene {
    // The stand-in, started on first use, with the requests going to it.
    backendtest::BackendServer& backend() {
        if (!standIn) {
            standIn.emplace();
            useBackend(standIn->base());
        }
        return *standIn;
    }

    // Opens the menu and brings up `panel`. A menu scene built without these dialogs gets
    // them here, on panels of its own, so that they can be tried on their own.
    void openOn(int panel) {
        open();
        if (!find("profileTxt")) addDialogs();
        menu().OnPanelClick(panel);
        frames(1);
    }

    // The text of the label `nameOrPath`.
    std::string label(const std::string& nameOrPath) {
        engine::GameObject* o = find(nameOrPath);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        if (!t) ADD_FAILURE() << "no label '" << nameOrPath << "'";
        return t ? t->text : std::string();
    }
    engine::InputField& input(const std::string& nameOrPath) {
        return *find(nameOrPath)->getComponent<engine::InputField>();
    }
    // Empties the field, as the player's backspaces would, and types `typed` into it.
    void retype(const std::string& field, const std::string& typed) {
        engine::InputField& f = input(field);
        f.focus();
        while (!f.text().empty()) f.backspace();
        f.unfocus();
        type(field, typed);
    }

    // Runs frames until `done` holds, waiting for the network between them; false after
    // five seconds of wall time.
    bool until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine.http().wait(0.01);
            frames(1);
        }
        return true;
    }

    // The request lines written for answers from `path`, in order (the menu's other
    // requests write theirs too).
    std::vector<nlohmann::json> answers(const std::string& path) const {
        std::vector<nlohmann::json> out;
        for (auto& j : events("request"))
            if (j["path"] == path) out.push_back(j);
        return out;
    }
    // The dialog lines written for the label or dialog `name`, in order.
    std::vector<nlohmann::json> dialogLines(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& j : events("dialog"))
            if (j["name"] == name) out.push_back(j);
        return out;
    }

private:
    void addDialogs() {
        engine::Scene& scene = *engine.scene();
        engine::GameObject& canvas = scene.create("dialogsCanvas");
        canvas.addComponent<engine::RectTransform>().place({0, 0}, {720, 1280});
        game::MainMenu& m = menu();
        scenes::menu::buildProfilePanel(
            scene, m, scenes::menu::element(scene, "profilePanel", &canvas, {0, -80}, {680, 1000}));
        scenes::menu::buildReportPanel(
            scene, m, scenes::menu::element(scene, "reportPanel", &canvas, {0, -80}, {680, 1000}));
        scenes::menu::buildNewsDialog(scene, m, canvas);
    }
};

}  // namespace menutest
