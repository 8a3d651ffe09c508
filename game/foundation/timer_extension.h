// Countdown texts: binding a timer to a text component and the display forms of a time span.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/rx/disposable.h"
#include "game/foundation/time_span.h"
#include "game/foundation/timer.h"

namespace game::foundation {

class TimerExtension {
public:
    // Writes the time left into the text (anything with SetText(std::string)) at once and on every
    // change, while the text lives; the default form is "hh\:mm\:ss" (hours 0-23, no days).
    template <class TText>
    static engine::rx::DisposablePtr BindWithText(Timer& timer, TText& text) {
        return BindWithText(timer, text, std::string_view(Timer::DefaultFormat));
    }
    // With a custom time-span format: d..dddddddd, h, hh, m, mm, s, ss, f..fffffff, F..FFFFFFF, %x,
    // \x and quoted literals. A bad format throws std::invalid_argument at the first value.
    template <class TText>
    static engine::rx::DisposablePtr BindWithText(Timer& timer, TText& text, std::string_view format) {
        std::string f(format);
        return BindWithText(timer, text, [f](TimeSpan t) { return FormatTimeSpan(t, f); });
    }
    template <class TText>
    requires requires(TText& t) { t.SetText(std::string()); }
    static engine::rx::DisposablePtr BindWithText(Timer& timer, TText& text,
                                                  std::function<std::string(TimeSpan)> toString) {
        engine::Ref<TText> target(&text);
        return timer.Subscribe([target, toString = std::move(toString)](const TimeSpan& left) {
            if (TText* t = target.Get()) t->SetText(toString(left));
        });
    }

    // Whole total hours (truncated, so 26 h shows as 26), minutes and seconds: "26:05:09".
    static std::string ToStringTotalHours(TimeSpan time);
    // Days and the hours component: "1d 2h".
    static std::string ToStringDaysAndHours(TimeSpan time);
    // Hours and minutes components: "2h 5m".
    static std::string ToStringHoursAndMinutes(TimeSpan time);

    // A time span in a custom format (see BindWithText).
    static std::string FormatTimeSpan(TimeSpan time, std::string_view format);
};

}  // namespace game::foundation
