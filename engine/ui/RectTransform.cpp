/*
 * Works out UI rectangles on demand and keeps anchored positions steady while anchors, pivot or
 * size change. A size is found by recursion: frame() asks parentFrame(), which asks the parent's
 * frame(), until a Canvas or an object without a rectangle ends the walk; both remember their
 * answers while the scene's layout version stands. With elements below, the setters share one
 * order: capture the subtree's anchored positions, change the field, drop stale frames, write the
 * positions back. Capturing after the change would read old local positions against new anchors
 * and keep the wrong values.
 */
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

namespace {

Vec2 times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vec2 lerp(Vec2 a, Vec2 b, Vec2 t) {
    return {engine::lerp(a.x, b.x, t.x), engine::lerp(a.y, b.y, t.y)};
}
float clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
Vec2 clamp01(Vec2 v) {
    return {clamp01(v.x), clamp01(v.y)};
}

Vec2 sizeIn(Vec2 parentSize, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta) {
    return times(parentSize, anchorMax - anchorMin) + sizeDelta;
}

void collectLayout(GameObject& o, std::vector<std::pair<RectTransform*, Vec2>>& out) {
    if (auto* rt = o.getComponent<RectTransform>()) out.emplace_back(rt, rt->anchoredPosition());
    for (auto* child : o.children()) collectLayout(*child, out);
}

}  // namespace

void RectTransform::onAttach() {
    // The elements already below now lie in this rectangle instead of at the object's origin.
    if (!gameObject().children().empty()) scene().noteLayoutChange();
}

void RectTransform::ownLayoutChanged() {
    // Zero makes the next frame() miss its cache without moving the scene's version, so changing
    // an element with nothing below it leaves other elements' frames valid.
    known_.layoutVersion = 0;
    // Elements below were laid out in this rectangle: they work theirs out again too.
    if (!gameObject().children().empty()) scene().noteLayoutChange();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    Layout kept = captureLayout();
    anchorMin_ = clamp01(min);
    anchorMax_ = clamp01(max);
    ownLayoutChanged();
    restoreLayout(kept);
}

void RectTransform::setPivot(Vec2 p) {
    Layout kept = captureLayout();
    pivot_ = p;
    ownLayoutChanged();
    restoreLayout(kept);
}

void RectTransform::setSizeDelta(Vec2 d) {
    if (gameObject().children().empty()) {  // as the scenes are built: nothing below yet
        // The anchor offset does not depend on the own size: one walk up the parents does
        // for both the reading and the writing of the anchored position.
        GameObject& o = gameObject();
        const Vec2 offset = anchorOffset();
        const Vec2 at = o.localPosition().xy() - offset;
        sizeDelta_ = d;
        ownLayoutChanged();
        const Vec2 local = at + offset;
        o.setLocalPosition({local.x, local.y, o.localPosition().z});
        return;
    }
    Layout kept = captureLayout();
    sizeDelta_ = d;
    ownLayoutChanged();
    restoreLayout(kept);
}

void RectTransform::place(Vec2 at, Vec2 size) {
    if (!gameObject().children().empty()) {
        setSizeDelta(size);
        setAnchoredPosition(at);
        return;
    }
    // The anchor offset does not depend on the own size, and the position the size change
    // would keep is written over at once.
    sizeDelta_ = size;
    ownLayoutChanged();
    setAnchoredPosition(at);
}

RectTransform::Frame RectTransform::frame() const {
    if (!ownCanvasLooked_) {
        ownCanvas_ = gameObject().getComponent<Canvas>();
        ownCanvasLooked_ = true;
    }
    // A Canvas on the object itself overrides anchors and sizeDelta: its reference size is the
    // frame, with the default pivot of 0.5.
    if (ownCanvas_) return {ownCanvas_->referenceSize()};
    const GameObject* parent = gameObject().parent();
    const std::uint64_t parentId = parent ? parent->id() : 0;
    const std::uint64_t version = scene().layoutVersion();
    if (known_.layoutVersion == version && known_.parent == parentId) return known_.frame;
    // A parent 800 wide with anchors 0 and 1 and a sizeDelta of -20 gives 780; with both anchors
    // at 0.5 the parent's width drops out and the size is sizeDelta.
    known_ = {{sizeIn(parentFrame().size, anchorMin_, anchorMax_, sizeDelta_), pivot_},
              version,
              parentId};
    return known_.frame;
}

RectTransform::Frame RectTransform::parentFrame() const {
    const GameObject* p = gameObject().parent();
    if (!p) return {};
    const std::uint64_t version = scene().layoutVersion();
    if (parent_.object != p->id() || parent_.layoutVersion != version)
        parent_ = {p->id(), version, p->getComponent<RectTransform>(), p->getComponent<Canvas>()};
    if (parent_.canvas) return {parent_.canvas->referenceSize()};
    if (parent_.rect) return parent_.rect->frame();
    return {};
}

Vec2 RectTransform::anchorOffset() const {
    Frame parent = parentFrame();
    Vec2 anchorPoint = lerp(anchorMin_, anchorMax_, pivot_);
    // With a parent 800 wide, its pivot at 0.5 and both anchors at 1, the offset is (1 - 0.5) ×
    // 800 = 400, so an anchored x of -10 is a local x of 390.
    return times(anchorPoint - parent.pivot, parent.size);
}

Vec2 RectTransform::anchoredPosition() const {
    return gameObject().localPosition().xy() - anchorOffset();
}

void RectTransform::setAnchoredPosition(Vec2 p) {
    GameObject& o = gameObject();
    Vec2 local = p + anchorOffset();
    o.setLocalPosition({local.x, local.y, o.localPosition().z});
}

Rect RectTransform::rect() const {
    Frame f = frame();
    Vec2 min = times(f.pivot, f.size) * -1.0f;
    return {min, min + f.size};
}

Rect RectTransform::canvasRect() const {
    GameObject& o = gameObject();
    const GameObject* root = Canvas::rootOf(o);
    // Going through the root's inverse takes the canvas's own position and scale out of the
    // result; when no root is found, the result is in world coordinates.
    Affine toCanvas = root ? root->world().inverse().then(o.world()) : o.world();
    Rect local = rect();
    const Vec2 corners[] = {
        local.min, local.max, {local.min.x, local.max.y}, {local.max.x, local.min.y}};
    Rect out{toCanvas.apply({corners[0].x, corners[0].y, 0}).xy(), {}};
    // Starting from a real corner rather than from zero keeps the origin from being counted into
    // the bounding box.
    out.max = out.min;
    for (Vec2 c : corners) {
        Vec2 p = toCanvas.apply({c.x, c.y, 0}).xy();
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return out;
}

RectTransform::Layout RectTransform::captureLayout() const {
    Layout layout;
    collectLayout(gameObject(), layout);
    return layout;
}

void RectTransform::restoreLayout(const Layout& layout) {
    // Each write takes its offset from the current frames, so the changed field and
    // ownLayoutChanged() must come before this.
    for (auto& [rt, position] : layout) rt->setAnchoredPosition(position);
}

}  // namespace engine
