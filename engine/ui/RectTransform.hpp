#pragma once

#include <cstdint>

// The placement of a UI element inside its parent's rectangle, with the semantics of the
// usual anchor/pivot layout model (y up):
//   anchor point     = lerp(anchorMin, anchorMax, pivot) inside the parent rectangle
//   local position   = anchoredPosition + (anchor point − parent pivot point)
//   size             = parent size × (anchorMax − anchorMin) + sizeDelta
//
// The object's local position is the single source of truth: anchoredPosition() is derived
// from it, setAnchoredPosition() writes it. So tweens and lerps of local positions move UI
// elements like any other object. Changing anchors, pivot or size keeps the anchored position
// of the element and of every element below it, as the layout model expects, so the order in
// which a screen is set up does not matter.
//
// The parent rectangle is the parent's RectTransform, the canvas reference size when the
// parent is the Canvas object, or an empty rectangle at the parent's origin for a plain
// object (anchors then have no effect).

#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/Rect.hpp"

namespace engine {

class RectTransform final : public Component {
public:
    RectTransform() : Component(Updates::No) {}
    void onAttach() override;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    // Anchors are fractions of the parent rectangle and are clamped to 0..1; a pivot outside
    // 0..1 is allowed (it turns or scales the element about a point outside it).
    void setAnchorMin(Vec2 a) { setAnchors(a, anchorMax_); }
    void setAnchorMax(Vec2 a) { setAnchors(anchorMin_, a); }
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 p);
    void setSizeDelta(Vec2 d);

    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    // setSizeDelta(size) then setAnchoredPosition(at) on an element with nothing below it
    // yet, as scenes are built, in one walk up the parents.
    void place(Vec2 at, Vec2 size);

    // The rectangle in the element's own space: its pivot at the origin.
    Rect rect() const;
    // The rectangle in canvas coordinates, through every parent's position and scale (the
    // bounding box when something above is turned).
    Rect canvasRect() const;

private:
    using Layout = std::vector<std::pair<RectTransform*, Vec2>>;
    Layout captureLayout() const;
    static void restoreLayout(const Layout& layout);
    Vec2 anchorOffset() const;
    // The own rectangle changed: this element works it out again, and so do the ones below
    // it, if there are any.
    void ownLayoutChanged();

    // The size and pivot this rectangle gives the elements inside it, and the one its parent
    // gives it. Layout asks for these up the whole chain, so each element remembers what its
    // parent object holds and looks again only when the parent changes, and remembers its own
    // rectangle until it, its parent object or the scene's layout version changes.
    struct Frame {
        Vec2 size;
        Vec2 pivot{0.5f, 0.5f};
    };
    Frame frame() const;
    Frame parentFrame() const;
    struct KnownFrame {
        Frame frame;
        std::uint64_t layoutVersion = 0;  // 0: not worked out since the last own change
        std::uint64_t parent = 0;         // the parent object's id it was worked out under
    };
    mutable KnownFrame known_;
    struct ParentLink {
        std::uint64_t object = 0;  // the parent's id: ids are never reused, addresses may be
        std::uint64_t layoutVersion = 0;  // a rectangle given to the parent later changes it
        const RectTransform* rect = nullptr;
        const class Canvas* canvas = nullptr;
    };
    mutable ParentLink parent_;
    mutable const class Canvas* ownCanvas_ = nullptr;
    mutable bool ownCanvasLooked_ = false;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace engine
