// Decoding the built-in pictures, as the scene window and the settings dialog do when they load.
#include "assets/BuiltinPictures.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DecodeAllBuiltinPictures(benchmark::State& state) {
    std::size_t pixels = 0;
    for (auto _ : state) {
        for (const veloria::PictureInfo& info : veloria::builtinPictureCatalogue()) {
            const veloria::PicturePtr picture = veloria::builtinPicture(info.name);
            benchmark::DoNotOptimize(picture.get());
            pixels += picture->pixels().size();
        }
    }
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeAllBuiltinPictures)->Unit(benchmark::kMillisecond);

// The largest single picture: a 24-bit seabed strip.
void BM_DecodeSeabedStrip(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(veloria::builtinPicture("kaitei1").get());
}
BENCHMARK(BM_DecodeSeabedStrip)->Unit(benchmark::kMillisecond);

// A small fish icon, the most common kind.
void BM_DecodeSmallFishIcon(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(veloria::builtinPicture("NE1").get());
}
BENCHMARK(BM_DecodeSmallFishIcon)->Unit(benchmark::kMicrosecond);

} // namespace
