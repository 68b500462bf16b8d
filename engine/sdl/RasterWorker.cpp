/*
 * Runs a single worker thread that takes jobs in the order requested and turns each into a
 * surface. The request method queues a job and wakes the thread; takeFinished empties the list of
 * results. One mutex guards both queues and the stop flag.
 */
#include "engine/sdl/RasterWorker.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace engine::sdl {

SDL_Surface* rasteriseSvg(const std::filesystem::path& file, int width) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
    SDL_RWclose(rw);
    return s;
}

RasterWorker::RasterWorker() : thread_([this] { run(); }) {
}

RasterWorker::~RasterWorker() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    thread_.join();
    for (auto& d : done_)
        if (d.surface) SDL_FreeSurface(d.surface);
}

void RasterWorker::request(RasterJob job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

std::vector<RasterDone> RasterWorker::takeFinished() {
    std::lock_guard lock(mutex_);
    std::vector<RasterDone> out;
    out.swap(done_);
    return out;
}

void RasterWorker::run() {
    for (;;) {
        RasterJob job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Done without the lock, so callers never wait for a picture to be drawn.
        SDL_Surface* s = rasteriseSvg(job.file, job.width);
        std::lock_guard lock(mutex_);
        done_.push_back({std::move(job), s});
    }
}

}  // namespace engine::sdl
