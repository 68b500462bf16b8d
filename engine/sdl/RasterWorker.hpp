#pragma once

// Rasterises SVG pictures on a thread of its own, so that a big picture settling at a new
// size (the board after a zoom) never stalls a frame: the frame goes on drawing the picture
// it has, stretched, and swaps in the sharp one when it is ready. Only pixels cross threads:
// the game and the textures stay on the main thread.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine::sdl {

struct RasterJob {
    std::string path;  // resource path, to file the result under
    std::filesystem::path file;
    int width = 0;
};

struct RasterDone {
    RasterJob job;
    SDL_Surface* surface = nullptr;  // null when the file could not be rasterised
};

class RasterWorker {
public:
    RasterWorker();
    ~RasterWorker();  // finishes the job in hand, drops the rest and frees what was not taken
    RasterWorker(const RasterWorker&) = delete;
    RasterWorker& operator=(const RasterWorker&) = delete;

    void request(RasterJob job);
    // The pictures finished since the last call; the caller owns their surfaces.
    std::vector<RasterDone> takeFinished();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<RasterJob> jobs_;
    std::vector<RasterDone> done_;
    bool stopping_ = false;
    std::thread thread_;
};

// Rasterises one SVG file at `width` pixels wide (its height follows); null on failure.
SDL_Surface* rasteriseSvg(const std::filesystem::path& file, int width);

}  // namespace engine::sdl
