#pragma once

// The cluster lives in a module of its own beside the relay's program, loaded only when the
// relay is started with --nats: a relay that stands alone never loads the NATS library.

#include <boost/asio/io_context.hpp>
#include <memory>
#include <string>

#include "servers/relay/RoomService.hpp"
#include "servers/relay/Settings.hpp"

namespace relay::cluster {

// The module's file name, looked for in the folder of the relay's program.
inline constexpr const char* kModuleFile = "dicerace-relay-cluster.so";

// Loads the module and joins the cluster at settings.nats; null with `error` set when
// either fails. The module stays loaded to the end of the process.
std::unique_ptr<RoomService> joinCluster(boost::asio::io_context& io, const Settings& settings,
                                         std::string& error);

}  // namespace relay::cluster
