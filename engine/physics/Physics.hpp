#pragma once

// Trigger contacts of one scene.
//
// Design note: most areas (the board's squares) never move, and a few (the pieces) move every
// frame. Objects with areas tell the physics when they move, show, hide or switch an area, and
// each step re-measures only those areas and tests them against the others; pairs of still
// areas keep what they had.
// Enter events are collected first and delivered afterwards, in a fixed order (by the moved
// area's age, then the other's), so a handler that moves things cannot change what this frame
// detects and runs replay exactly.

#include <cstdint>
#include <unordered_map>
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

    // Moves the bodies, then finds new overlaps and tells both sides.
    void step(float dt);

    bool touching(const TriggerArea& a, const TriggerArea& b) const;
    std::size_t areaCount() const;

private:
    struct Slot {
        TriggerArea* area = nullptr;
        GameObject* object = nullptr;
        bool live = false;
        bool moved = false;
        float radius = 0;  // circle
        std::vector<std::uint32_t> touching;
        bool inGrid = false;
        CellGrid::Span cells;  // the grid cells its bounds cover
    };
    // Bounding boxes apart from the rest, so the scan for new overlaps stays in cache.
    struct Bounds {
        Vec2 centre;
        Vec2 half;  // circles keep their bounding box here too
        bool live = false;
    };
    struct Contact {
        std::uint32_t a, b;
    };
    void moveBodies(float dt);
    void measure(std::uint32_t index);
    bool overlaps(std::uint32_t a, std::uint32_t b) const;
    void dropContacts(std::uint32_t index);
    void dropEndedContacts(std::uint32_t index);
    void findNewContacts(std::uint32_t index);
    void deliver(const std::vector<Contact>& entered);
    int slotOf(const TriggerArea& a) const;
    // A uniform grid of the live areas' bounds: a moved area is tested only against the
    // areas that share a cell with it.
    void gridInsert(std::uint32_t index);
    void gridRemove(std::uint32_t index);

    std::vector<Slot> slots_;
    std::vector<Bounds> bounds_;
    CellGrid grid_;
    std::vector<std::uint32_t> candidates_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Body2D*> bodies_;
    std::vector<std::uint32_t> moved_;
    std::vector<GameObject*> changed_, changing_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> slotsOf_;  // by object id
    std::vector<Contact> entered_;
    struct ObjectPair {
        std::uint64_t a, b;
    };
    std::vector<ObjectPair> pairs_;
};

}  // namespace engine
