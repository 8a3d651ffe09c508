// Advance widths of DejaVu Sans and Sans Bold, per 1000 units of em, for the characters 32 to 126.
#include "engine/render/text_metrics.h"

#include <cstdint>

namespace engine::render {

namespace {

constexpr uint16_t kRegular[95] = {
    318,  401, 460, 838, 636, 950, 780, 275, 390, 390, 500, 838, 318, 361, 318, 337,  // space to /
    636,  636, 636, 636, 636, 636, 636, 636, 636, 636, 337, 337, 838, 838, 838, 531,  // 0 to ?
    1000, 684, 686, 698, 770, 632, 575, 775, 752, 295, 295, 656, 557, 863, 748, 787,  // @ to O
    603,  787, 695, 635, 611, 732, 684, 989, 685, 611, 685, 390, 337, 390, 838, 500,  // P to _
    500,  613, 635, 550, 635, 615, 352, 635, 634, 278, 278, 579, 278, 974, 634, 612,  // ` to o
    635,  635, 411, 521, 392, 634, 592, 818, 592, 592, 525, 636, 337, 636, 838};      // p to ~
constexpr uint16_t kBold[95] = {
    348, 456,  521, 838, 696, 1002, 872, 306, 457, 457, 523, 838, 380, 415,  380, 365, 696, 696,  696,
    696, 696,  696, 696, 696, 696,  696, 400, 400, 838, 838, 838, 580, 1000, 774, 762, 734, 830,  683,
    683, 821,  837, 372, 372, 775,  637, 995, 837, 850, 733, 850, 770, 720,  682, 812, 774, 1103, 771,
    724, 725,  457, 365, 457, 838,  500, 500, 675, 716, 593, 716, 678, 435,  716, 712, 343, 343,  665,
    343, 1042, 712, 687, 716, 716,  493, 595, 478, 712, 652, 924, 645, 652,  582, 712, 365, 712,  838};
// Letters outside the table: as wide as an upper-case letter.
constexpr uint16_t kOther = 800;

}  // namespace

Vector2 TextMetrics::Approximate(std::string_view text, float pixelSize, bool bold) {
    const uint16_t* table = bold ? kBold : kRegular;
    uint32_t units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c < 127)
            units += table[c - 32];
        else if ((c & 0xC0) != 0x80 && c >= 0x80)  // the lead byte of a multi-byte code point
            units += kOther;
    }
    return {static_cast<float>(units) * pixelSize / 1000.0f, text.empty() ? 0 : kLineHeight * pixelSize};
}

}  // namespace engine::render
