#pragma once

// The chat history's window: the history text hangs from the top of its window and the scroll
// bar says how far down it is seen (1 the oldest lines at the top, 0 the newest at the
// bottom). The bar's handle shows where, and the arrow buttons step a line at a time.
// It sits on the scroll bar's object and works whenever the bar or the text changes.

#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Scrollbar.hpp"

namespace game {

class HistoryScroll final : public engine::Component {
public:
    HistoryScroll() : engine::Component(Updates::No) {}

    engine::RectTransform* window = nullptr;   // clips the text
    engine::RectTransform* content = nullptr;  // the text, anchored at the window's top
    engine::RectTransform* track = nullptr;    // the bar's groove
    engine::RectTransform* handle = nullptr;
    float line = 24;   // what an arrow press scrolls, in canvas units
    float margin = 0;  // kept free inside the window above and below the text

    void onAttach() override;
    void start() override;
    // Places the text and the handle for the bar's value and the text's height now.
    void refresh();
    void scrollLines(int lines);  // positive: towards the oldest

private:
    engine::Scrollbar* bar();
    void hookBar();
    float overflow() const;  // how much of the text lies outside the window
};

}  // namespace game
