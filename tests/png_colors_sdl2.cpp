// Checks that each PNG given (or every PNG of a folder given with --dir) exists and is not blank (more
// than one colour); used after the windowed runs and the screen gallery.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// Loads pictures and counts their distinct pixel values, alpha included, to tell a drawn picture
// from an empty one. main gathers the paths, from its arguments or from one folder, and adds up
// the 0 or 1 that Check gives for each. The exit code is 0 when all pass, 1 when a picture fails
// or the folder gives none, and 2 when there are no arguments.
int Check(const char* path) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) {
        std::fprintf(stderr, "png_colors: cannot read %s: %s\n", path, IMG_GetError());
        return 1;
    }
    // One fixed format of 4 bytes a pixel lets the loop below read palette and RGB files alike.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        std::fprintf(stderr, "png_colors: cannot convert %s: %s\n", path, SDL_GetError());
        return 1;
    }
    std::set<Uint32> colours;
    for (int y = 0; y < s->h && colours.size() < 64; ++y) {
        // Rows are pitch bytes apart, which can be more than 4 times the width.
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
        std::fprintf(stderr, "usage: png_colors FILE.png... | png_colors --dir FOLDER\n");
        return 2;
    }
    std::vector<std::string> files;
    if (std::strcmp(argv[1], "--dir") == 0) {
        std::error_code ec;
        if (argc == 3)
            for (const auto& entry : std::filesystem::directory_iterator(argv[2], ec))
                if (entry.path().extension() == ".png") files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        if (files.empty()) {
            std::fprintf(stderr, "png_colors: no pictures in %s\n",
                         argc == 3 ? argv[2] : "(no folder given)");
            return 1;
        }
    } else {
        files.assign(argv + 1, argv + argc);
    }
    int failures = 0;
    for (const std::string& f : files) failures += Check(f.c_str());
    // The sum is folded to 1 because an exit status keeps 8 bits: 256 failures would read as 0.
    return failures == 0 ? 0 : 1;
}
