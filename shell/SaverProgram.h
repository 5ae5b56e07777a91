#pragma once

#include "common/SaverSettings.h"
#include "scene/Form1.h"
#include "settings_dialog/Form2.h"
#include "toolkit/FormSlot.h"

namespace veloria {

// What lives as long as the program: the switches read at start-up and the two windows.
struct SaverProgram {
    explicit SaverProgram(Application& application);

    Application& app;
    SaverSettings settings;
    FormSlot<veloria::Form2> Form2;
    FormSlot<veloria::Form1> Form1;
};

// The program's start-up: one instance only, the switches, the mode from the command line, then the event
// loop for as long as a window is loaded.
void SaverMain(SaverProgram& program);

} // namespace veloria
