// Rasterises SVG pictures the way the window build does (SDL2_image's SVG reader) and lays them
// out on one PNG contact sheet, so the art can be judged as the game will really show it.
//
//   g++ -std=c++20 tools/art/preview.cpp $(pkg-config --cflags --libs sdl2 SDL2_image) -o
//   /tmp/preview /tmp/preview [--cell N] [--cols N] [--scale F] [--bg light|dark|check] out.png
//   a.svg b.svg ...
//
// Without --scale every picture is fitted into an N×N cell; with --scale each is drawn at its own
// size times F (0.62 shows world pictures at the default window's board scale).

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Options {
    int cell = 128;
    int cols = 8;
    double scale = 0;
    std::string background = "check";
    std::string output;
    std::vector<std::string> inputs;
};

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--cell" && hasValue)
            o.cell = std::max(8, std::atoi(argv[++i]));
        else if (a == "--cols" && hasValue)
            o.cols = std::max(1, std::atoi(argv[++i]));
        else if (a == "--scale" && hasValue)
            o.scale = std::atof(argv[++i]);
        else if (a == "--bg" && hasValue)
            o.background = argv[++i];
        else if (o.output.empty())
            o.output = a;
        else
            o.inputs.push_back(a);
    }
    return !o.output.empty() && !o.inputs.empty();
}

// Loads a picture at its own size first to learn its aspect, then again at the wanted size so
// the vector art is rasterised sharp rather than resampled.
SDL_Surface* loadSized(const std::string& path, const Options& o) {
    SDL_Surface* natural = IMG_Load(path.c_str());
    if (!natural) return nullptr;
    double w = natural->w, h = natural->h;
    SDL_FreeSurface(natural);
    double f = o.scale > 0 ? o.scale : std::min(o.cell / w, o.cell / h);
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    int tw = std::max(1, static_cast<int>(w * f + 0.5));
    int th = std::max(1, static_cast<int>(h * f + 0.5));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, tw, th);
    SDL_RWclose(rw);
    return s;
}

void paintBackground(SDL_Surface* sheet, const std::string& kind) {
    Uint32 light = SDL_MapRGBA(sheet->format, 236, 236, 240, 255);
    Uint32 dark = SDL_MapRGBA(sheet->format, 60, 64, 74, 255);
    Uint32 checkA = SDL_MapRGBA(sheet->format, 200, 200, 206, 255);
    Uint32 checkB = SDL_MapRGBA(sheet->format, 150, 150, 160, 255);
    if (kind != "check") {
        SDL_FillRect(sheet, nullptr, kind == "dark" ? dark : light);
        return;
    }
    const int tile = 12;
    for (int y = 0; y < sheet->h; y += tile)
        for (int x = 0; x < sheet->w; x += tile) {
            SDL_Rect r{x, y, tile, tile};
            SDL_FillRect(sheet, &r, ((x / tile + y / tile) % 2) ? checkA : checkB);
        }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: preview [--cell N] [--cols N] [--scale F] [--bg light|dark|check] "
                     "out.png pictures...\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "SDL start failed: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<SDL_Surface*> pictures;
    int widest = 0, tallest = 0;
    for (const std::string& path : o.inputs) {
        SDL_Surface* s = loadSized(path, o);
        if (!s) std::fprintf(stderr, "cannot draw %s: %s\n", path.c_str(), IMG_GetError());
        pictures.push_back(s);
        if (s) widest = std::max(widest, s->w), tallest = std::max(tallest, s->h);
    }
    const int pad = 6;
    int cellW = (o.scale > 0 ? widest : o.cell) + pad;
    int cellH = (o.scale > 0 ? tallest : o.cell) + pad;
    int cols = std::min<int>(o.cols, static_cast<int>(pictures.size()));
    int rows = (static_cast<int>(pictures.size()) + cols - 1) / cols;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cellW + pad, rows * cellH + pad,
                                                        32, SDL_PIXELFORMAT_RGBA32);
    paintBackground(sheet, o.background);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SDL_Surface* s = pictures[i];
        int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
        std::printf("%3zu r%d c%d %s\n", i, row, col, o.inputs[i].c_str());
        if (!s) continue;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_Rect at{pad + col * cellW + (cellW - pad - s->w) / 2,
                    pad + row * cellH + (cellH - pad - s->h) / 2, s->w, s->h};
        SDL_BlitSurface(s, nullptr, sheet, &at);
        SDL_FreeSurface(s);
    }
    int rc = IMG_SavePNG(sheet, o.output.c_str()) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "cannot write %s: %s\n", o.output.c_str(), IMG_GetError());
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    return rc;
}
