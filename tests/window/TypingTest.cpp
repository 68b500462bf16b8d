// Typing reaches a text field the way it does in the window: a click gives the field the
// focus, which turns SDL's text input on; typed text and Backspace then edit the field.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/core/Engine.hpp"
#include "engine/sdl/GameView.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "scenes/AssetDir.hpp"
#include "support/OffscreenWindow.hpp"

namespace {
void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

void pushClick(engine::Vec2 pixel) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(pixel.x);
        e.button.y = static_cast<Sint32>(pixel.y);
        push(e);
    }
}

void pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    push(e);
}

void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    push(e);
}
}  // namespace

TEST(TypingTest, AClickedFieldTakesTypedTextAndBackspace) {
    windowtest::useOffscreenDrivers();
    std::string error;
    auto view = engine::sdl::GameView::open({450, 800, "test", true}, scenes::assetDir(), &error);
    ASSERT_TRUE(view) << error;
    engine::Engine engine(1);
    view->connect(engine);
    engine::InputField* field = nullptr;
    engine.registerScene("Form", [&field](engine::Scene& s) {
        engine::GameObject& canvas = s.create("Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::GameObject& box = s.create("name", &canvas);
        box.addComponent<engine::RectTransform>().setSizeDelta({400, 80});
        box.addComponent<engine::Image>();
        field = &box.addComponent<engine::InputField>();
    });
    ASSERT_TRUE(engine.loadScene("Form"));
    auto frame = [&] {
        view->pumpInput(engine);
        engine.step(1.0f / 60);
        view->draw(engine);
    };
    frame();
    pushText("ignored");  // nothing has the focus yet
    frame();
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(SDL_IsTextInputActive()) << "no field, no text input";

    pushClick(view->viewport().canvasToPixel({0, 0}));
    frame();
    ASSERT_TRUE(field->isFocused());
    frame();  // the pump follows the focus at the start of the next frame
    EXPECT_TRUE(SDL_IsTextInputActive());
    pushText("Sara ");
    pushText("\xd8\xb3\xd8\xa7");  // Persian letters arrive as UTF-8 like any others
    pushKey(SDLK_BACKSPACE);
    frame();
    EXPECT_EQ(field->text(), "Sara \xd8\xb3");
    pushKey(SDLK_RETURN);
    frame();
    EXPECT_FALSE(field->isFocused()) << "Enter ends the editing";
}
