#pragma once

// The main menu's controller: the header with the player's avatar, name and coins; the
// panels, one shown at a time; the settings buttons that unfold; the first-time help; the
// map selection that starts a match online or offline; the store; the daily prize wheel; and
// the name, problem report and news dialogs. One component owns it all, so its operations
// are spread over one file per feature:
//
//   MainMenu.cpp      scene start, header, panels, settings group, help
//   MapSelection.cpp  the online and offline map choices and the scene they load
//   MenuBackend.cpp   the backend requests made on entering the menu
//   Store.cpp         the store's tabs, boxes and purchases
//   Wheel.cpp         the daily prize wheel (with CircleChanceDot and the flying coin)
//   NameDialog.cpp, ProblemReport.cpp, News.cpp   the three text dialogs
//
// The menu scene is built afresh on every entry: nothing here outlives it but the profile.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/resources/AudioClip.hpp"
#include "engine/routine/Routine.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "profile/backend/BackendEffects.hpp"
#include "sound/SoundSwitches.hpp"

namespace engine {
class Camera;
class InputField;
class RectTransform;
}  // namespace engine

namespace game {

class MainMenu final : public engine::Component {
public:
    // Panels the menu's logic knows by number; the others are reached by their own controls.
    static constexpr int kHomePanel = 0;
    static constexpr int kProfilePanel = 1;
    static constexpr int kStorePanel = 2;
    static constexpr int kHelpPanel = 3;
    static constexpr int kWheelPanel = 4;  // the wheel has its own sound: no music while it shows
    static constexpr int kOnlineMapsPanel = 5;
    static constexpr int kOfflineMapsPanel = 6;
    static constexpr int kReportPanel = 7;
    static constexpr int kPanelCount = 8;

    static constexpr int kAvatarCount = 18;
    static constexpr int kDiceCount = 9;
    static constexpr int kSpinPrice = 500;

    // ---- scene fields (filled by the scene builder) --------------------------------------
    int ver = backend::kNewsVersion;
    engine::RectTransform* btnplay = nullptr;
    engine::RectTransform* btnmusic = nullptr;
    engine::RectTransform* btnsound = nullptr;
    engine::RectTransform* btnback = nullptr;
    engine::RectTransform* btnMrnuGroup = nullptr;
    bool btnmenuState = false;
    std::vector<engine::GameObject*> AvatarImg;
    engine::Text* username = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtStoreCoin = nullptr;
    engine::Text* txtprofileCoin = nullptr;
    engine::Text* txtChanceCoin = nullptr;
    std::vector<engine::GameObject*> dialog;  // store: 0 purchase confirmation, 1 notice
    std::vector<engine::Text*> dialog_txt;
    bool StoreOnAvatar = false;
    std::vector<engine::GameObject*> Panel;
    engine::GameObject* coin_avatar = nullptr;
    std::vector<engine::GameObject*> PanelShop;
    std::vector<engine::Image*> AvatarDiceImg;
    std::vector<engine::GameObject*> AvatarBox;
    std::vector<engine::GameObject*> DiceBox;
    int tempPrice = 0;
    int tempAvatar = 0;
    int tempDice = 0;
    engine::InputField* profileTxt = nullptr;
    std::vector<engine::GameObject*> profileAvatar;
    engine::Image* profileDice = nullptr;
    engine::Text* winCount = nullptr;
    engine::Text* loseCount = nullptr;
    float circleCount = 0;
    bool StopCircle = false;
    bool canTouchCircle = false;
    bool circleRun = false;
    engine::RectTransform* circle = nullptr;
    engine::GameObject* remainCircleTimeGroup = nullptr;
    engine::Text* remainCircleTime = nullptr;
    engine::Animator* btnCircleAnimator = nullptr;
    std::vector<engine::GameObject*> Chancedialog;  // 0 prize, 1 no free spin, 2 no coins
    engine::Text* Chancedialogprize = nullptr;
    std::vector<engine::GameObject*> Chance_freeOrwithMoney;  // 0 free spin, 1 paid spin
    engine::AudioClip button, Spin, coinup;
    engine::GameObject* loading = nullptr;
    engine::GameObject* musicObj = nullptr;
    std::string helpState;
    engine::Text* userexist = nullptr;
    engine::Text* done = nullptr;
    engine::GameObject* nomoney = nullptr;
    std::vector<engine::Image*> mappic;  // maps 1 and 2
    engine::GameObject* coinobj = nullptr;
    std::vector<std::string> useritem;
    engine::InputField* problemtxt = nullptr;
    engine::Text* problemtext = nullptr;
    engine::Text* problemtxtfa = nullptr;
    engine::GameObject* problemsended = nullptr;
    engine::Text* problemstat = nullptr;
    engine::GameObject* MSG = nullptr;
    engine::Text* MSGtxt = nullptr;
    engine::GameObject* parent = nullptr;
    std::vector<std::string> fake;
    engine::GameObject* DCobj = nullptr;
    engine::Camera* camera = nullptr;  // fitted to the screen's shape at the start
    SoundSwitches switches;            // the music and sound buttons' images and musicObj

    // ---- engine hooks (MainMenu.cpp) -----------------------------------------------------
    void onAttach() override;
    void start() override;
    void update(float dt) override;

    // ---- shell (MainMenu.cpp) -------------------------------------------------------------
    void OnPanelClick(int id);
    void OnMenuClick();
    void showhelp(const std::string& str);
    void hidehelp();
    void exit();
    void reload();
    void btnmusicclick();
    void btnsoundclick();
    void UpdateMenu();
    // The camera's size on a screen of width / height `ratio`: 6.4 at 9:16, more on a
    // narrower screen, less on a wider one.
    static float cameraSizeFor(float ratio);

    // ---- map selection (MapSelection.cpp) -------------------------------------------------
    void mapClick(int id);
    void mapClickOffline(int id);
    engine::Routine loadScene(int id);

    // ---- backend on entry (MenuBackend.cpp) ----------------------------------------------
    // Registration or refresh, news and the computer seats' names, side by side.
    void startBackendRequests();
    // The texts the backend's answers handed to the news dialog on this visit, in order (a
    // personal message with the profile, the news).
    std::vector<std::string> backendMessages;

    // ---- store (Store.cpp) ----------------------------------------------------------------
    void OnAvatarDiceClick(int id);
    void AvatarBoxClick(int i);
    void DicerBoxClick(int i);
    void BuyAvatar();
    void UpdateStore();
    void UnlockedArray();
    void avatar_unlock_size();
    void Dice_unlock_size();

private:
    // A box pressed: an owned item is selected, else offered or refused by its price.
    void pressBox(engine::GameObject* box, bool owned, int& pending, int i, void (*select)(int));
    // Store dialog k (0 offer, 1 notice) shows `text`; the change is logged.
    void showStoreDialog(int k, bool shown, const std::string& text);
    // The purchase, mirrored to the backend without waiting for it.
    void setAsset();

public:
    // ---- daily prize wheel (Wheel.cpp) ----------------------------------------------------
    void touchcircle();
    void runcircle();
    void showChanceDialog(int id);
    void DailyCircle();
    void subcircleCount();
    // The wheel's part of the scene start, and of every frame.
    void startWheel();
    void turnWheel(float dt);
    // A sector worth `prize` came under the pin (CircleChanceDot decides when).
    void wheelStopped(int prize);
    engine::Routine coinFlow(engine::Vec2 pos, int price);
    // Fills a new flying coin (coinobj is the hidden original the scene shows it by).
    std::function<void(engine::GameObject& root)> makeCoin;

    // ---- name, problem report, news (NameDialog.cpp, ProblemReport.cpp, News.cpp) ---------
    void checkillegalStr();
    void SaveName();
    void clear();
    void OnProblemtxtChange();
    void OnProblemtxtEnd();
    void sendProblem();
    // Shows the news dialog with a backend text: "NNN" breaks lines, Persian is shaped.
    void showMessage(const std::string& text);
    // Asks the backend whether the typed name is taken and saves it when it is free (no
    // control runs it: the save control saves without asking).
    void CheckuserExist();

private:
    // ---- shell (MainMenu.cpp) ----
    void fitCamera();
    int shownCoins_ = -1;  // the coin count last logged, so that only a change is logged

    // ---- backend on entry (MenuBackend.cpp) ----
    engine::Routine registerOnEntry(std::string backend);
    engine::Routine refreshOnEntry(std::string backend);
    engine::Routine newsOnEntry(std::string backend);
    engine::Routine computerNamesOnEntry(std::string backend);
    // The computer seats' names came from the backend (or its fallback) on this visit.
    bool computerNamesReady_ = false;
    void handOnMessage(const std::string& text);

    void registerShellCalls();
    void registerMapCalls();
    void registerStoreCalls();
    void registerWheelCalls();
    void registerDialogCalls();

    // daily prize wheel (Wheel.cpp)
    void startSpin();
    void showSpinButton(bool free);

    // The name and report dialogs' requests. Their status lines are the labels themselves:
    // an answer reads them as they are when it comes (a panel change may have emptied them)
    // and shows its texts in the same frame. The routines end with the scene.
    engine::Routine changeName(std::string name);
    engine::Routine checkName(std::string name);
    engine::Routine sendReport(std::string cleaned);
    backend::NameStatus nameStatus() const;
    void showNameStatus(const backend::NameStatus& status);
    void showProblemStatus(const backend::ProblemStatus& status);
};

}  // namespace game
