/*
 * Keeps the text and the handle in step with the scroll bar's value. The arrow calls change that
 * value through scrollLines(), and the bar's change callback runs refresh(), which does the
 * placing; a new text height needs a call of refresh() too.
 */
#include "presentation/HistoryScroll.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace game {

void HistoryScroll::onAttach() {
    registerCall("scrollUp", [this] { scrollLines(1); });
    registerCall("scrollDown", [this] { scrollLines(-1); });
    hookBar();
}

void HistoryScroll::start() {
    hookBar();
    refresh();
}

// The bar may be given its component before or after this one.
void HistoryScroll::hookBar() {
    if (engine::Scrollbar* b = bar()) b->onValueChanged = [this](float) { refresh(); };
}

engine::Scrollbar* HistoryScroll::bar() {
    return gameObject().getComponent<engine::Scrollbar>();
}

float HistoryScroll::overflow() const {
    if (!window || !content) return 0;
    return std::max(0.0f, content->rect().size().y - (window->rect().size().y - 2 * margin));
}

void HistoryScroll::refresh() {
    engine::Scrollbar* b = bar();
    if (!b || !window || !content) return;
    const float viewH = window->rect().size().y - 2 * margin;
    const float contentH = std::max(content->rect().size().y, 1.0f);
    b->setSize(std::min(1.0f, viewH / contentH));
    content->setAnchors({0.5f, 1}, {0.5f, 1});
    content->setPivot({0.5f, 1});
    // At value 1 the text starts at the window's top; at 0 it is raised by the whole overflow,
    // which brings its end into view.
    content->setAnchoredPosition({0, overflow() * (1 - b->value()) - margin});
    if (!track || !handle) return;
    const float trackH = track->rect().size().y;
    const float handleH = trackH * b->size();
    handle->setSizeDelta({handle->sizeDelta().x, handleH});
    const engine::Vec2 trackAt = track->anchoredPosition();
    // With a track of 200 and a handle of 100, the handle's centre runs from 50 below the track's
    // to 50 above.
    handle->setAnchoredPosition(
        {trackAt.x, trackAt.y - trackH / 2 + handleH / 2 + b->value() * (trackH - handleH)});
}

void HistoryScroll::scrollLines(int lines) {
    engine::Scrollbar* b = bar();
    if (!b) return;
    const float over = overflow();
    // Text that fits has nothing to scroll and would divide by zero below. Otherwise a line is its
    // share of the overflow: 24 of 277 units moves the value by about 0.087.
    if (over <= 0) return;
    b->setValue(b->value() + static_cast<float>(lines) * line / over);
}

}  // namespace game
