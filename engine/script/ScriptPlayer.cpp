/*
 * Plays a list of scripted actions against the engine, a turn after each frame. afterFrame hands
 * the current action to step(), where false means "try again after the next frame" and true means
 * it is over, whether done or failed; fail() therefore answers true as well, and afterFrame checks
 * failed() before it moves on. Taps and keys take effect in a following frame, so phase_ remembers
 * how far such an action has come, and began_ when it was first tried.
 */
#include "engine/script/ScriptPlayer.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/HitTest.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {
using Kind = ScriptAction::Kind;

const char* verbOf(Kind k) {
    switch (k) {
        case Kind::Press:
            return "press";
        case Kind::Type:
            return "type";
        case Kind::Wait:
            return "wait";
        case Kind::UntilScene:
            return "until-scene";
        case Kind::UntilShown:
            return "until-shown";
        case Kind::SetClock:
        case Kind::MoveClock:
            return "clock";
        case Kind::Screenshot:
            return "screenshot";
        case Kind::Quit:
            return "quit";
    }
    return "?";
}

// Climbs from the hit object through its parents, so a tap that strikes a label inside a button
// counts as striking the button. A null hit gives false.
bool within(const GameObject* hit, const GameObject& target) {
    for (; hit; hit = hit->parent())
        if (hit == &target) return true;
    return false;
}

// Counts the bytes that do not continue a UTF-8 character: "é" is C3 A9, of which only C3 counts,
// giving 1.
std::size_t codePoints(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Half a frame: a wait of whole frames ends on the frame it should, not one later.
constexpr double kTolerance = 0.5 / 60.0;
}  // namespace

ScriptPlayer::ScriptPlayer(UserScript script, std::function<bool(const std::string&)> screenshot)
    : script_(std::move(script)), screenshot_(std::move(screenshot)) {
}

void ScriptPlayer::afterFrame(Engine& engine) {
    // Clock changes and the like take no frame: several may run one after the other.
    while (!done() && !failed()) {
        const ScriptAction& a = script_.actions[next_];
        // Below zero means not yet tried; later tries keep the first start time, so waits and
        // time-outs add up over frames.
        if (began_ < 0) began_ = engine.time().time();
        if (!step(engine, a)) return;
        if (failed()) return;
        note(engine, a, true);
        ++next_;
        began_ = -1;
        phase_ = 0;
        if (a.kind == Kind::Press || a.kind == Kind::Type || a.kind == Kind::Wait) return;
    }
}

bool ScriptPlayer::step(Engine& engine, const ScriptAction& a) {
    Scene* scene = engine.scene();
    const double waited = engine.time().time() - began_;
    switch (a.kind) {
        case Kind::Press:
            return press(engine, a);
        case Kind::Type:
            return type(engine, a);
        case Kind::Wait:
            // Thirty frames of 1/60 s may sum to just under 0.5; the tolerance of about 0.0083 s
            // accepts that for a 0.5 s wait instead of asking for a 31st frame.
            return waited + kTolerance >= a.seconds;
        case Kind::UntilScene:
            return waitUntil(engine, a, engine.activeSceneName() == a.target);
        case Kind::UntilShown: {
            GameObject* o = scene ? scene->find(a.target) : nullptr;
            return waitUntil(engine, a, o && o->activeInHierarchy());
        }
        case Kind::SetClock:
            engine.clock().set(a.clock, 0);
            return true;
        case Kind::MoveClock:
            engine.clock().advance(a.clock);
            return true;
        case Kind::Screenshot:
            // Without a screenshot function the action simply counts as done.
            if (screenshot_ && !screenshot_(a.target)) return fail(a, "the screenshot failed");
            return true;
        case Kind::Quit:
            quit_ = true;
            return true;
    }
    return true;
}

// Taps the centre of the control as a player would; the tap lands in the next frame's input.
bool ScriptPlayer::press(Engine& engine, const ScriptAction& a) {
    // Second call, a frame after the tap: the game has had its chance to react, so the action is
    // over.
    if (phase_ >= 1) return true;
    Scene* scene = engine.scene();
    GameObject* o = scene ? scene->find(a.target) : nullptr;
    if (!o)
        return fail(a,
                    "there is no '" + a.target + "' in scene '" + engine.activeSceneName() + "'");
    if (!o->activeInHierarchy()) return fail(a, "'" + a.target + "' is hidden");
    auto* rect = o->getComponent<RectTransform>();
    if (!rect) return fail(a, "'" + a.target + "' is not drawn on the canvas");
    const Vec2 at = rect->canvasRect().centre();
    // Tests what the tap would really strike, so that a control behind a dialog fails the script
    // instead of passing unnoticed.
    GameObject* hit = hitTest(*scene, at);
    if (!within(hit, *o))
        return fail(a,
                    "'" + a.target + "' is covered by '" + (hit ? hit->name() : "nothing") + "'");
    engine.input().tap(at);
    phase_ = 1;
    return false;
}

// Goes through three phases on successive frames: tap the control, replace the text of the field
// that has the focus, then report the end once the keys have had a frame to arrive.
bool ScriptPlayer::type(Engine& engine, const ScriptAction& a) {
    if (phase_ == 0) {
        // The tap is on its way, or the press failed and so has the typing.
        return press(engine, a);
    }
    if (phase_ == 1) {
        InputField* field = engine.input().focusedField();
        if (!field) return fail(a, "'" + a.target + "' took no typing");
        // What the field holds goes first, as a player would rub it out.
        for (std::size_t i = 0; i < codePoints(field->text()); ++i)
            engine.input().key(Key::Backspace);
        engine.input().text(a.text);
        engine.input().key(Key::Enter);
        phase_ = 2;
        return false;
    }
    return true;
}

// Here a.seconds is a time-out in game time. The condition is looked at first, so one that comes
// true in the very frame the time runs out still passes.
bool ScriptPlayer::waitUntil(Engine& engine, const ScriptAction& a, bool met) {
    if (met) return true;
    if (engine.time().time() - began_ > a.seconds) {
        return fail(a, "not so after " + std::to_string(static_cast<int>(a.seconds)) + " s");
    }
    return false;
}

// Keeps the first error only. The true it returns ends the action, so callers can return its
// result directly.
bool ScriptPlayer::fail(const ScriptAction& a, const std::string& why) {
    if (error_.empty())
        error_ = "script line " + std::to_string(a.line) + " (" + verbOf(a.kind) + "): " + why;
    return true;
}

// Logs the verb, the script line, the outcome and any target; typed text is left out.
void ScriptPlayer::note(Engine& engine, const ScriptAction& a, bool ok) {
    EventLog& log = engine.log();
    if (!log.enabled()) return;
    nlohmann::json fields{{"do", verbOf(a.kind)}, {"line", a.line}, {"ok", ok}};
    if (!a.target.empty()) fields["target"] = a.target;
    log.write("script", std::move(fields));
}

}  // namespace engine
