#pragma once

// Trigger contacts of one scene.
//
// Design note: most areas (the board's squares) never move, and a few (the pieces) move every
// frame. Objects with areas tell the physics when they move, show, hide or switch an area, and
// each step re-measures only those areas and tests them against the others; pairs of still
// areas keep what they had. The others are found through a grid of cells listing the areas
// that stay put, and a short list of the areas that keep moving.
// Enter events are collected first and delivered afterwards, in a fixed order (by the moved
// area's index, then the other's; a new area takes the index freed last, else the next one),
// so a handler that moves things cannot change what this frame detects and runs replay
// exactly.

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/CellGrid.hpp"

namespace engine {

class GameObject;
class TriggerArea;
class Body2D;

class Physics {
public:
    void add(TriggerArea& area);
    // An object with areas moved, was shown or hidden, or one of its areas was switched.
    void noteChanged(GameObject& obj);
    void add(Body2D& body);
    void objectRemoved(GameObject& obj);

    // Moves the bodies (unwatched, those that matter to rules), then finds new overlaps and
    // tells both sides.
    void step(float dt, bool watched = true);

    bool touching(const TriggerArea& a, const TriggerArea& b) const;
    std::size_t areaCount() const;

private:
    static constexpr std::uint32_t kNoSlot = UINT32_MAX;
    struct Slot {
        TriggerArea* area = nullptr;
        GameObject* object = nullptr;
        std::uint32_t nextOfObject = kNoSlot;  // the same object's next area, in the order added
        float radius = 0;                      // circle
        std::vector<std::uint32_t> touching;
        CellGrid::Span cells;  // the grid cells its bounds covered when last measured
        bool inGrid = false;
        bool moving = false;    // listed among the moving areas instead of in the grid
        CellGrid::Span listed;  // the cells the grid lists it in, while inGrid
    };
    // Bounding boxes apart from the rest, so the scan for new overlaps stays in cache.
    struct Bounds {
        Vec2 centre;
        Vec2 half;  // circles keep their bounding box here too
        bool live = false;
        bool moved = false;  // re-measured in this step
    };
    struct Contact {
        std::uint32_t a, b;
    };
    void moveBodies(float dt, bool watched);
    void remeasureChanged();
    void remeasure(std::uint32_t index, const GameObject& obj);
    void measure(std::uint32_t index);
    void placeMoved();
    bool overlaps(std::uint32_t a, std::uint32_t b) const;
    void dropContacts(std::uint32_t index);
    void dropEndedContacts(std::uint32_t index);
    void findNewContacts(std::uint32_t index);
    bool startsTouching(std::uint32_t a, std::uint32_t b);
    void deliver(const std::vector<Contact>& entered);
    int slotOf(const TriggerArea& a) const;
    std::uint32_t firstSlotOf(const GameObject& obj) const;
    // A uniform grid of the live areas' bounds: a moved area is tested only against the
    // areas that share a cell with it, and against the moving areas.
    void gridRemove(std::uint32_t index);

    std::vector<Slot> slots_;
    std::vector<Bounds> bounds_;
    CellGrid grid_;
    // An area that moves to other cells once it is in the grid is likely to keep moving (a
    // piece walking, a snowball flying): it leaves the grid for this short list, which every
    // search looks through, so the grid changes only when areas come, go, show or hide. The
    // limit keeps a crowd of movers from making every search long: the ones past it stay in
    // the grid.
    static constexpr std::size_t kMovingLimit = 16;
    std::vector<std::uint32_t> moving_;
    std::vector<std::uint32_t> candidates_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Body2D*> bodies_;
    std::vector<std::uint32_t> moved_;
    std::vector<GameObject*> changed_, changing_;
    // By object id: the scene counts ids up from 1, so an id is an index, as it is there.
    std::vector<std::uint32_t> firstSlotOf_;
    std::vector<Contact> entered_;
    struct ObjectPair {
        std::uint64_t a, b;
    };
    std::vector<ObjectPair> pairs_;
};

}  // namespace engine
