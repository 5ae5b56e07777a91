// veloria-draw OUTDIR [--preview DIR]: draws every built-in picture and writes its file into OUTDIR,
// and with --preview also a PNG of each as stored, for looking at.
#include "tools/draw/PicturePipeline.h"

#include <QGuiApplication>

#include <iostream>
#include <optional>
#include <string_view>

namespace {

int usage() {
    std::cerr << "usage: veloria-draw OUTDIR [--preview DIR]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<std::filesystem::path> output;
    std::optional<std::filesystem::path> preview;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else if (!output && !argument.starts_with("--"))
            output = argument;
        else
            return usage();
    }
    if (!output)
        return usage();

    // QPainter text and font drawing need an application object; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    const int problems = veloria::draw::PicturePipeline(*output, preview).run();
    if (problems != 0)
        std::cerr << "veloria-draw: " << problems << " problem(s)\n";
    return problems == 0 ? 0 : 1;
}
