#pragma once

// What a connection asks of the rooms, whoever keeps them: the lobby of one relay, or the
// cluster lobby that shares its rooms with other relays through NATS.

#include <memory>
#include <string>

#include "online/protocol/Create.hpp"

namespace relay {

// One copy of a message, shared by every member it is sent to.
using SharedText = std::shared_ptr<const std::string>;

class RoomMember;

class RoomService {
public:
    virtual ~RoomService() = default;
    virtual void join(const std::shared_ptr<RoomMember>& member,
                      const online::CreateRequest& create) = 0;
    virtual void relay(const RoomMember& from, const SharedText& text) = 0;
    virtual void closeToNewcomers(const RoomMember& member) = 0;
    virtual void leave(RoomMember& member) = 0;
    virtual void clear() = 0;
    // The relay takes no more connections and closes the ones it has.
    virtual void stop() {}
};

}  // namespace relay
