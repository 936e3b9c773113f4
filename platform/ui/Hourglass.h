#pragma once
// The hourglass pointer over every window of the program while long work runs.

namespace platform::ui {

// Shows (true) or takes away (false) the hourglass; calls nest.
void Hourglass(bool on);
// Takes every hourglass away at once, however many calls set one: the normal pointer.
void PunteroPorDefecto();

class ScopedHourglass {
public:
    ScopedHourglass() { Hourglass(true); }
    ~ScopedHourglass() { Hourglass(false); }
    ScopedHourglass(const ScopedHourglass&) = delete;
    ScopedHourglass& operator=(const ScopedHourglass&) = delete;
};

}  // namespace platform::ui
