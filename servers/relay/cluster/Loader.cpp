/*
 * Finds the cluster module beside the running program, loads it and calls its start function,
 * whose result the caller then owns.
 */
#include "servers/relay/cluster/Loader.hpp"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>

namespace relay::cluster {

namespace {

using Start = RoomService* (*)(boost::asio::io_context&, const Settings&, std::string&);

std::string modulePath() {
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A name without a slash makes dlopen search the system's library paths instead of the
    // program's folder.
    if (ec) return kModuleFile;
    return (program.parent_path() / kModuleFile).string();
}

}  // namespace

std::unique_ptr<RoomService> joinCluster(boost::asio::io_context& io, const Settings& settings,
                                         std::string& error) {
    const std::string path = modulePath();
    // RTLD_NOW resolves the module's functions here, so a missing one is an error now and not a
    // crash at its first call.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = "cannot load the cluster module: " + std::string(dlerror());
        return nullptr;
    }
    void* entry = dlsym(module, "dicerace_relay_cluster_start");
    if (!entry) {
        error = path + " is no cluster module of this relay";
        return nullptr;
    }
    Start start;
    static_assert(sizeof start == sizeof entry);
    std::memcpy(&start, &entry, sizeof start);
    return std::unique_ptr<RoomService>(start(io, settings, error));
}

}  // namespace relay::cluster
