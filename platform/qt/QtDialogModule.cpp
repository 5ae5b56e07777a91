// The entry point of the dialog module, which the program loads from its own folder.
#include "platform/qt/QtDialogBackend.h"

extern "C" __attribute__((visibility("default"))) veloria::DialogBackend*
veloria_create_dialog_backend(const char* programPath) {
    return new veloria::QtDialogBackend(programPath ? programPath : "veloria.scr");
}
