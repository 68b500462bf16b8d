/*
 * Walks the active objects of a scene and lists what to draw: world pictures sorted by order and
 * depth, canvas elements in hierarchy order. visitWorld hands a subtree over to visitCanvas when
 * it meets a Canvas, and both pass the motion of an object's animator down to its children. lookOf
 * picks an object's picture and motion from its animator state; world pictures wait in the
 * Gatherer until finish sorts them. The items point at picture paths and texts owned by the scene
 * and the StateArt, so the list must not outlive them.
 */
#include "engine/render/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/anim/Animator.hpp"
#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/StateArt.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {
constexpr float kDegPerRad = 57.2957795f;
// Motions are written in scene units; on the canvas a unit is 100 canvas units, as a picture
// is 100 pixels per unit in the world.
constexpr float kCanvasUnitsPerSceneUnit = 100;
constexpr float kPressedShade = 0.8f;

// A similarity of the plane: x ↦ scale · R(degrees) · x + shift. Animator motions move the
// object and all below it, so they compose down the hierarchy.
struct Similarity {
    float scale = 1;
    float degrees = 0;
    Vec2 shift;
    float alpha = 1;

    Vec2 apply(Vec2 p) const {
        const float r = degrees / kDegPerRad;
        const float c = std::cos(r) * scale, s = std::sin(r) * scale;
        return {c * p.x - s * p.y + shift.x, s * p.x + c * p.y + shift.y};
    }
    // This after a pose about `pivot`: x ↦ this(pivot + offset + k·R(d)·(x − pivot)).
    Similarity around(Vec2 pivot, const MotionPose& pose) const {
        // inner sends x to k·R(d)·x + shift, with the shift chosen so that the pivot lands on
        // pivot + offset. For a pivot of (2, 0), scale 2 and no turn or offset, moved is (4, 0)
        // and the shift (-2, 0), so the pivot stays at (2, 0).
        Similarity inner;
        inner.scale = pose.scale;
        inner.degrees = pose.degrees;
        const Vec2 moved = Similarity{pose.scale, pose.degrees, {}, 1}.apply(pivot);
        inner.shift = pivot + pose.offset - moved;
        Similarity out;
        out.scale = scale * inner.scale;
        out.degrees = degrees + inner.degrees;
        // The outer similarity acts on the inner one's result, so it must turn and scale the inner
        // shift too; a plain sum of the shifts would misplace children of a scaled or turned
        // parent.
        out.shift = apply(inner.shift);
        out.alpha = alpha * pose.alpha;
        return out;
    }
    bool identity() const { return scale == 1 && degrees == 0 && shift == Vec2{} && alpha == 1; }
};

struct WorldEntry {
    DrawItem item;
    int order = 0;
    float depth = 0;
};

class Gatherer {
public:
    Gatherer(const StateArt* art, const Input* input, DrawList& out)
        : art_(art), pressed_(input ? input->pressedButton() : nullptr), out_(out) {}

    void visitWorld(GameObject& o, const Similarity& motion);
    void visitCanvas(GameObject& o, const Similarity& motion, const Rect* clip = nullptr);
    void finish();

private:
    struct Look {
        const std::string* picture = nullptr;
        Similarity motion;
    };
    Look lookOf(GameObject& o, const std::string* own, const Similarity& motion, Vec2 pivot,
                float unit) const;
    void addWorldPicture(GameObject& o, const std::string* picture, Color color, bool flipX,
                         int order, const Similarity& motion);
    Color shaded(GameObject& o, Color c) const;

    const StateArt* art_;
    const Button* pressed_;
    DrawList& out_;
    std::vector<WorldEntry> world_;
};

const std::string* ownPicture(const Sprite& s) {
    return s ? &s.path : nullptr;
}

float lengthOf(const Animator& a) {
    const auto& c = *a.controller();
    const int i = c.stateIndex(a.currentStateName());
    return i < 0 ? 0 : c.states[static_cast<std::size_t>(i)].length;
}

Gatherer::Look Gatherer::lookOf(GameObject& o, const std::string* own, const Similarity& motion,
                                Vec2 pivot, float unit) const {
    Look look{own, motion};
    auto* animator = art_ ? o.getComponent<Animator>() : nullptr;
    if (!animator || !animator->enabled() || !animator->controller()) return look;
    // An object with no picture of its own is looked up under an empty path, so a state can still
    // give it one.
    const StateLook* state =
        art_->find(own ? std::string_view(*own) : std::string_view{}, animator->currentStateName());
    if (!state) return look;
    const float length = lengthOf(*animator);
    // Looping props carry an "offset" so that a row of them does not move in step.
    const double t = animator->stateTime() + animator->getFloat("offset") * length;
    // A frame overrides hide, so the order of these two steps matters.
    if (state->hide) look.picture = nullptr;
    if (const Sprite* frame = state->frameAt(t, length)) look.picture = &frame->path;
    if (state->motion != Motion::None) {
        MotionPose pose = poseAt(state->motion, t, length);
        pose.offset = pose.offset * unit;
        look.motion = motion.around(pivot, pose);
    }
    return look;
}

// Darkens only the object that holds the pressed button, and only its picture: labels and children
// keep their colours. Red 0.5 becomes 0.4; alpha is left alone.
Color Gatherer::shaded(GameObject& o, Color c) const {
    if (pressed_ && &pressed_->gameObject() == &o) {
        c.r *= kPressedShade;
        c.g *= kPressedShade;
        c.b *= kPressedShade;
    }
    return c;
}

void Gatherer::addWorldPicture(GameObject& o, const std::string* picture, Color color, bool flipX,
                               int order, const Similarity& motion) {
    const Affine& w = o.world();
    // The drawing plane is the view's: an object turned about the vertical axis by half a
    // turn shows mirrored, which the negative x-extent below carries.
    float sx = std::hypot(w.m[0], w.m[3]);
    const float sy = std::hypot(w.m[1], w.m[4]);
    const float det = w.m[0] * w.m[4] - w.m[1] * w.m[3];
    // An object seen edge-on, such as one turned a quarter about the vertical axis, or shrunk to
    // nothing has no area to draw. visitWorld still goes on to its children.
    if (sx * sy < 1e-6f || motion.scale < 1e-6f) return;
    if (det < 0) sx = -sx;
    DrawItem item;
    item.picture = picture;
    item.centre = motion.apply({w.t.x, w.t.y});
    item.size = {sx * motion.scale, sy * motion.scale};
    item.degrees =
        std::atan2(w.m[3], w.m[0]) * kDegPerRad * (det < 0 ? -1.0f : 1.0f) + motion.degrees;
    item.flipX = flipX != (item.size.x < 0);
    item.size.x = std::fabs(item.size.x);
    color.a *= motion.alpha;
    item.color = color;
    if (color.a <= 0) return;
    world_.push_back({item, order, w.t.z});
}

void Gatherer::visitWorld(GameObject& o, const Similarity& motion) {
    if (!o.activeInHierarchy()) return;
    ++out_.objectsVisited;
    if (o.getComponent<Canvas>()) {
        visitCanvas(o, motion);
        return;
    }
    const auto* sr = o.getComponent<SpriteRenderer>();
    const auto* badge = sr ? nullptr : o.getComponent<Image>();
    // The Image counts only when there is no SpriteRenderer at all, so a disabled renderer does
    // not bring the Image out in its place.
    const Sprite* own = sr && sr->enabled()         ? &sr->sprite
                        : badge && badge->enabled() ? &badge->sprite
                                                    : nullptr;
    const Vec3 at = o.position();
    // The pivot is the object's place before any motion. around applies the inherited motion to
    // the result, so moving the pivot here as well would count it twice.
    const Look look = lookOf(o, own ? ownPicture(*own) : nullptr, motion, {at.x, at.y}, 1);
    if (look.picture) {
        const Color color = sr ? sr->color : badge ? badge->color : Color{};
        addWorldPicture(o, look.picture, color, sr && sr->flipX, sr ? sr->order : 10, look.motion);
    }
    for (GameObject* child : o.children()) visitWorld(*child, look.motion);
}

Rect intersection(const Rect& a, const Rect& b) {
    // Rectangles that do not meet give an empty one, not one turned inside out: x from 0 to 2
    // against 5 to 8 gives min 5 and max 5.
    const Vec2 min{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
    return {
        min,
        {std::max(min.x, std::min(a.max.x, b.max.x)), std::max(min.y, std::min(a.max.y, b.max.y))}};
}

// Turned half about the vertical axis somewhere above: the picture shows mirrored.
bool mirrored(const GameObject& o) {
    const Affine& w = o.world();
    return w.m[0] * w.m[4] - w.m[1] * w.m[3] < 0;
}

// Where a canvas element is drawn: its rectangle in canvas units, and how far it is turned on
// the screen. One that is turned (a wheel spinning, or something on it) is drawn at its own
// size, turned about its centre; the box that holds it turned would stretch the picture.
struct CanvasPlace {
    Vec2 centre;
    Vec2 size;
    float degrees = 0;
};

CanvasPlace placeOnCanvas(GameObject& o, const RectTransform& rt) {
    const Rect box = rt.canvasRect();
    const GameObject* root = Canvas::rootOf(o);
    // Measured from the canvas root, so that the canvas's own place, turn and scale in the scene
    // drop out.
    const Affine toCanvas = root ? root->world().inverse().then(o.world()) : o.world();
    const float* m = toCanvas.m;
    const float det = m[0] * m[4] - m[1] * m[3];
    if (std::fabs(m[3]) < 1e-6f || det <= 0) return {box.centre(), box.size(), 0};
    // A 100 by 40 element turned a quarter keeps that size and gets 90 degrees, where the box
    // around it would be 40 by 100.
    const Rect own = rt.rect();
    const Vec2 c = own.centre();
    const Vec3 centre = toCanvas.apply({c.x, c.y, 0});
    const Vec2 scale{std::hypot(m[0], m[3]), std::hypot(m[1], m[4])};
    const Vec2 size{own.size().x * scale.x, own.size().y * scale.y};
    return {centre.xy(), size, std::atan2(m[3], m[0]) * kDegPerRad};
}

void Gatherer::visitCanvas(GameObject& o, const Similarity& motion, const Rect* clip) {
    if (!o.activeInHierarchy()) return;
    ++out_.objectsVisited;
    const auto* rt = o.getComponent<RectTransform>();
    Similarity below = motion;
    // Lives in this call while the children are visited and is handed to them by pointer; each
    // item copies its clip, so nothing in the list points back here.
    Rect ownClip;
    const Rect* clipBelow = clip;
    if (rt) {
        const CanvasPlace place = placeOnCanvas(o, *rt);
        const Vec2 size = place.size;
        const auto* image = o.getComponent<Image>();
        const std::string* own = image && image->enabled() ? ownPicture(image->sprite) : nullptr;
        const Look look = lookOf(o, own, motion, place.centre, kCanvasUnitsPerSceneUnit);
        below = look.motion;
        DrawItem item;
        item.centre = look.motion.apply(place.centre);
        item.size = size * look.motion.scale;
        item.degrees = place.degrees + look.motion.degrees;
        item.flipX = mirrored(o);
        item.clipped = clip != nullptr;
        if (clip) item.clip = *clip;
        if (look.picture && size.x > 0 && size.y > 0) {
            item.picture = look.picture;
            item.color = shaded(o, image ? image->color : Color{});
            item.color.a *= look.motion.alpha;
            item.fill = image ? image->fillAmount() : 1;
            item.preserveAspect = image && image->preserveAspect;
            if (item.color.a > 0 && item.fill > 0) out_.canvas.push_back(item);
        }
        if (const auto* text = o.getComponent<Text>();
            text && text->enabled() && !text->text.empty() && size.x > 0) {
            DrawItem label = item;
            label.picture = nullptr;
            label.text = text;
            label.color = text->color;
            label.color.a *= look.motion.alpha;
            label.fill = 1;
            const float unscaled = rt->rect().size().x;
            // A rectangle 200 wide that shows 100 wide under a motion scale of 1.5 gives 0.75; one
            // with no width of its own gives 1.
            label.textScale = unscaled > 0 ? size.x / unscaled * look.motion.scale : 1;
            label.flipX = false;  // a mirrored balloon still reads its text left to right
            out_.canvas.push_back(label);
        }
        // The mask clips the children, not this object's own picture or text, and can only narrow
        // a clip from above. A centre of (100, 50) and a size of (80, 40) give x from 60 to 140
        // and y from 30 to 70.
        if (o.getComponent<RectMask>()) {
            const Rect mine{item.centre - item.size * 0.5f, item.centre + item.size * 0.5f};
            ownClip = clip ? intersection(*clip, mine) : mine;
            clipBelow = &ownClip;
        }
    }
    for (GameObject* child : o.children()) visitCanvas(*child, below, clipBelow);
}

void Gatherer::finish() {
    // Stable, so entries equal in order and depth keep the order of the walk, parents before their
    // children.
    std::stable_sort(world_.begin(), world_.end(), [](const WorldEntry& a, const WorldEntry& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;  // farther from the camera first
    });
    out_.world.reserve(world_.size());
    for (const auto& e : world_) out_.world.push_back(e.item);
}
}  // namespace

void DrawList::clear() {
    world.clear();
    canvas.clear();
    objectsVisited = 0;
}

void buildDrawList(Scene& scene, const StateArt* art, const Input* input, DrawList& out) {
    out.clear();
    // Without a main camera the camera fields keep what they held, as clear does not touch them.
    if (Camera* cam = Camera::main(scene)) {
        const Vec3 at = cam->gameObject().position();
        out.cameraCentre = {at.x, at.y};
        out.cameraHalfHeight = cam->orthographicSize;
    }
    Gatherer g(art, input, out);
    for (GameObject* root : scene.roots()) g.visitWorld(*root, Similarity{});
    g.finish();
}

}  // namespace engine
