// The seabed: two strips drifting right, one pixel a second, leapfrogging each other.
#include "scene/Form1.h"

namespace veloria {

void Form1::OnTimer40() {
    kaitei1.setLeft(kaitei1.Left() + 1);
    kaitei2.setLeft(kaitei2.Left() + 1);
    if (kaitei1.Left() > SceneWidth())
        kaitei1.setLeft(kaitei2.Left() - SeabedSpacing);
    if (kaitei2.Left() > SceneWidth())
        kaitei2.setLeft(kaitei1.Left() - SeabedSpacing);
}

} // namespace veloria
