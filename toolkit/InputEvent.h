#pragma once

#include <cstddef>
#include <cstdint>

namespace veloria {

// One input event waiting for DoEvents. Forms are named by serial, so an event for a form that has been
// unloaded in the meantime finds nothing and is dropped.
struct InputEvent {
    enum class Type { KeyDown, MouseMove, Click, Close };

    Type type = Type::KeyDown;
    std::uint64_t formSerial = 0;
    std::size_t controlIndex = 0; // Click: the control's place in its form
    std::int16_t code = 0;        // KeyDown: key code; MouseMove: buttons
    std::int16_t shift = 0;
    float x = 0;
    float y = 0;
};

} // namespace veloria
