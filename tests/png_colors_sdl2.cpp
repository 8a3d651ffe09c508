// Checks that each PNG given exists and is not blank (more than one colour); used after the windowed runs.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <set>

namespace {

int Check(const char* path) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) {
        std::fprintf(stderr, "png_colors: cannot read %s: %s\n", path, IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        std::fprintf(stderr, "png_colors: cannot convert %s: %s\n", path, SDL_GetError());
        return 1;
    }
    std::set<Uint32> colours;
    for (int y = 0; y < s->h && colours.size() < 64; ++y) {
        const auto* row =
            static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 px;
            std::memcpy(&px, row + static_cast<size_t>(x) * 4, 4);
            colours.insert(px);
        }
    }
    std::printf("%s: %dx%d, %s%zu colours\n", path, s->w, s->h, colours.size() >= 64 ? "at least " : "",
                colours.size());
    int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (w <= 0 || h <= 0 || colours.size() < 2) {
        std::fprintf(stderr, "png_colors: %s is blank\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: png_colors FILE.png...\n");
        return 2;
    }
    int failures = 0;
    for (int i = 1; i < argc; ++i) failures += Check(argv[i]);
    return failures == 0 ? 0 : 1;
}
