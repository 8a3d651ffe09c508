// Display forms of time spans.
#include "game/foundation/timer_extension.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

namespace game::foundation {

namespace {

// Splits a span into days, hours, minutes, seconds and leftover ticks and turns these parts into
// text. The ToString forms print signed parts in fixed layouts, while FormatTimeSpan reads a
// custom pattern from left to right and prints magnitudes. Nothing is kept between calls.
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

struct Components {
    int64_t days, hours, minutes, seconds, fraction;  // fraction in ticks; all carry the sign
};

// Division truncates toward zero and the remainder takes the sign of the dividend, so the parts
// agree in sign: -90 s gives -1 minute and -30 seconds, and 26 h gives 1 day and 2 hours.
Components Split(TimeSpan time) {
    const int64_t t = time.count();
    return {t / kTicksPerDay, (t / kTicksPerHour) % 24, (t / kTicksPerMinute) % 60,
            (t / kTicksPerSecond) % 60, t % kTicksPerSecond};
}

// "{0:00}": at least two digits, a minus sign in front of them.
std::string TwoDigits(int64_t v) {
    // The sign is written apart because a width of 2 would count it: -5 would come out as "-5"
    // instead of "-05".
    return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v);
}

std::string Bad(std::string_view format) {
    return fmt::format("invalid time-span format '{}'", format);
}

}  // namespace

std::string TimerExtension::ToStringTotalHours(TimeSpan time) {
    const Components c = Split(time);
    // Taken from the whole span, since the hours part in Split starts again at 0 after each day.
    const int64_t totalHours = time.count() / kTicksPerHour;
    return fmt::format("{}:{}:{}", TwoDigits(totalHours), TwoDigits(c.minutes), TwoDigits(c.seconds));
}

std::string TimerExtension::ToStringDaysAndHours(TimeSpan time) {
    const Components c = Split(time);
    return fmt::format("{}d {}h", c.days, c.hours);
}

std::string TimerExtension::ToStringHoursAndMinutes(TimeSpan time) {
    const Components c = Split(time);
    // Whole days are left out: 26 h 5 min reads "2h 5m".
    return fmt::format("{}h {}m", c.hours, c.minutes);
}

std::string TimerExtension::FormatTimeSpan(TimeSpan time, std::string_view format) {
    // Custom forms show magnitudes; the sign only appears through a literal.
    const Components c = Split(time);
    const int64_t days = std::llabs(c.days), hours = std::llabs(c.hours), minutes = std::llabs(c.minutes),
                  seconds = std::llabs(c.seconds), fraction = std::llabs(c.fraction);
    std::string out;
    size_t i = 0;
    // A percent sign and one more character form a single specifier, so reading starts at the
    // second character.
    const bool single = format.size() == 2 && format[0] == '%';
    if (single) i = 1;
    while (i < format.size()) {
        const char ch = format[i];
        // Equal characters in a row count as one field, and their number sets its width.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        switch (ch) {
            case 'd':
                if (run > 8) throw std::invalid_argument(Bad(format));
                // The run is a minimum width: 12 days print as "12" for d and "012" for ddd.
                out += fmt::format("{:0{}}", days, run);
                break;
            case 'h':
            case 'm':
            case 's': {
                if (run > 2) throw std::invalid_argument(Bad(format));
                const int64_t v = ch == 'h' ? hours : ch == 'm' ? minutes : seconds;
                out += fmt::format("{:0{}}", v, run);
                break;
            }
            case 'f':
            case 'F': {
                if (run > 7) throw std::invalid_argument(Bad(format));
                // Padding to seven digits keeps leading zeros, and the cut truncates without
                // rounding: 500000 ticks (0.05 s) with ff gives "05".
                std::string digits = fmt::format("{:07}", fraction).substr(0, run);
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                }
                out += digits;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) throw std::invalid_argument(Bad(format));
                out += format[i + 1];
                // Replaces the counted run, because a backslash takes exactly one following
                // character, even when that is another backslash.
                run = 2;
                break;
            case '\'':
            case '"': {
                const size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) throw std::invalid_argument(Bad(format));
                out += format.substr(i + 1, end - i - 1);
                // Covers both quotes and the text between them, so reading resumes after the
                // closing one.
                run = end - i + 1;
                break;
            }
            case '%':
                run = 1;
                break;
            default:
                // Separators such as ':' or a space land here unless they are escaped or quoted.
                throw std::invalid_argument(Bad(format));
        }
        i += run;
    }
    // A single specifier must produce text; "%%" passes the loop but writes nothing.
    if (format.empty() || (single && out.empty())) throw std::invalid_argument(Bad(format));
    return out;
}

}  // namespace game::foundation
