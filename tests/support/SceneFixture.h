#pragma once

#include "tests/support/SaverFixture.h"

#include <initializer_list>

namespace veloria::test {

// Another, separate run of the program on a screen of its own size, for tables of screen sizes.
struct SeparateRun {
    SeparateRun(const std::filesystem::path& settingsFolder, int width, int height)
        : platform(settingsFolder) {
        platform.setScreenPixels(width, height);
    }
    TestPlatform platform;
    Application app{platform};
    SaverProgram program{app};
};

// The saver with its scene window loaded on a screen of the given size; handlers can be run by hand and
// the random draws scripted.
class SceneFixture : public SaverFixture {
protected:
    Form1& loadScene(int width = 1024, int height = 768) {
        platform.setScreenPixels(width, height);
        return program.Form1.get();
    }

    // Makes the next random draws over n come out as these values, one draw each.
    void scriptDraws(int n, std::initializer_list<int> values) {
        std::vector<float> numbers;
        for (const int value : values)
            numbers.push_back(numberDrawing(value, n));
        platform.scriptRandom(numbers);
    }

    // A number in [0, 1) that a draw over n turns into value.
    static float numberDrawing(int value, int n) {
        // Away from the halves, so the rounding cannot go either way.
        const float offset = value == n ? -0.25f : 0.25f;
        return (static_cast<float>(value) + offset) / static_cast<float>(n);
    }
};

} // namespace veloria::test
