#pragma once

// A seat of the match and the behaviour of its piece: the turn start, the walk square by
// square through trigger contacts, the landing that hands over to the square effects, the
// second die and the time-outs. One per seat, on the object "/game/player_<seat>".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/TriggerArea.hpp"
#include "engine/resources/AudioClip.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class Manager;
class Dice;
class wapoint;
class snakepoint;

class player final : public engine::Component {
public:
    int id = 0;
    int lastPoint = -1;
    engine::GameObject* target = nullptr;
    Dice* dice = nullptr;
    Manager* manager = nullptr;
    bool canMove = false;
    int remainStep = 0;
    int remainStep_0 = 0;
    int remainStep_1 = 0;
    std::array<int, 2> Selecteddice{0, 1};
    bool changeRemain = false;
    int freez = 0;
    int spiderbit = 0;
    bool snaked = false;
    bool ready = false;
    bool AI = false;
    int next = 0;
    engine::Template snow_;
    std::vector<engine::GameObject*> avatarObj;  // the 18 figures
    engine::Animator* effect = nullptr;
    engine::Text* username = nullptr;
    engine::Template portal;
    engine::Animator* iceShine = nullptr;
    engine::Animator* web = nullptr;
    engine::Template prize_;
    engine::Template powerUp_;
    int MonsterId = -1;
    float speed = 1.0f;
    int avatarindex = 0;
    engine::GameObject* role = nullptr;
    engine::Image* state = nullptr;
    std::array<engine::Image*, 3> reamintimeImg{};
    int remaintime = 3;
    engine::GameObject* myturn = nullptr;
    engine::GameObject* opturn = nullptr;
    engine::GameObject* skeletobj = nullptr;
    bool Attacked = false;
    // Where a knocked-back piece stops at the end of its walk back; -1 while it is not pushed.
    int knockedBackTo = -1;
    // In relayed play: landed on the random square, the seat waits for the relayed outcome.
    bool awaitingOutcome = false;
    // A die chosen while the piece was still walking back (in relayed play: while any piece
    // was); it is walked once that walk ends.
    struct HeldMove {
        int die = 0;
        int steps = 0;
    };
    std::optional<HeldMove> heldMove;
    engine::Animator* pieceAnimator = nullptr;  // fires "move" and "stop"
    engine::TriggerArea* collider = nullptr;    // the piece's own contact area

    // Scene start, turn start and walking.
    void start() override;
    void update(float dt) override;
    void onTriggerEnter(engine::GameObject& other) override;
    double nextEventIn() const override;
    engine::Routine preparePlayers();
    // Starts this seat's turn; false when the seat cannot play and the turn must go on.
    bool setTurn();
    void SetNextPoint(const wapoint& point);
    void SetNextPointSnake(const snakepoint& point);
    void NextDice();
    engine::Routine NextTurnDelay(float wt);
    void checkDir(int id);
    void minusRemainTime();

    // Landing and square effects.
    void checkEnemy(const wapoint& point);
    int checkEmptypos(int id);
    void checkItem(const wapoint& point);
    void Qp(int num);
    void Qm(int num);
    void Qd();
    void CanSweep(int id);
    bool portalpos(int id);
    engine::Routine Portal_(int a, int b);
    void IsntansePortal();
    void findEffect(int id);

    // Snowball.
    void throwSnow(int id);

    // Computer seat.
    void AiDecide();
    // The die the computer's rule walks first from the dice now shown (0 or 1), or -1 when the
    // rule leaves it to chance.
    int preferredDie() const;

    // Helpers shared by the rules.
    void endIceVisuals();
    void playSecondDie();  // the second die is walked now
    void handTurnOn(int from, const char* reason);
    // Where the piece stands once a walk back under way has ended.
    int restingSquare() const { return knockedBackTo >= 0 ? knockedBackTo : lastPoint; }

private:
    engine::Routine stepSequence(engine::GameObject* square);
    engine::Routine snakeStep(engine::GameObject* point);
    engine::Routine landing(const wapoint* point);
    engine::Routine knockBack(player& other);
    void normalStep(const wapoint& square);
    void land(const wapoint& square);
    void secondDieRule();
    void endKnockBack();
    void logPass(int from, const char* reason);
    // One effect per square kind, dispatched by checkItem.
    void landOnNormal();
    void climbLadder(const wapoint& point);
    void slideDownSnake(const wapoint& point);
    void takeExtraSteps(const wapoint& point);
    void getCaughtBySpider(const wapoint& point);
    void getDrivenBackByMonster(const wapoint& point);
    void drawRandomOutcome();
    int swapPick(int candidates);  // which of the pieces ahead is swapped, 0 to candidates - 1
    void takeShortcut(const wapoint& point);
    void sweepFallback();
    float walkSpeed() const;
    // Seconds until the walking piece first touches the square it walks to.
    double timeToTarget() const;
    // The contact radius of the square being walked to, remembered by the square's id: it is
    // asked for every frame a fast run looks ahead.
    mutable std::uint64_t radiusOf_ = 0;
    mutable float targetRadius_ = 0;

    friend class ScenarioDriver;
    void playClip(const engine::AudioClip& clip);
    void logEffect(const char* kind, nlohmann::json what);
};

}  // namespace game
