#include "bench/TickTimes.h"

#include <algorithm>
#include <cmath>

namespace veloria::bench {

namespace {

double millisecondsBetween(TickTimes::Clock::time_point from, TickTimes::Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The nearest-rank percentile of sorted values.
double percentile(const std::vector<double>& sorted, double p) {
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

TickTimes::TickTimes(Platform& real, Clock::time_point origin) : m_real(real), m_origin(origin) {}

void TickTimes::watch(std::vector<const Timer*> timers) {
    for (const Timer* timer : timers)
        m_watched.push_back({timer, std::nullopt, {}, {}});
}

void TickTimes::beginPass() {
    for (Watched& w : m_watched)
        w.due = w.timer->due();
    m_inPass = true;
    m_passStart = Clock::now();
    m_lastReading = m_passStart;
}

void TickTimes::endPass() {
    noteTicks();
    m_inPass = false;
}

Millis TickTimes::now() {
    const Millis reading = m_real.now();
    if (m_inPass) {
        const Clock::time_point at = Clock::now();
        noteTicks();
        m_lastReading = at;
    }
    return reading;
}

void TickTimes::noteTicks() {
    for (Watched& w : m_watched) {
        // In a pass only a tick moves a running timer's due moment, or switches it off at the end of its
        // run. A timer switched on during the pass does not tick in it, and is left alone: while it is being
        // switched on it shows the due moment of its last run for a moment.
        if (w.due && w.timer->due() != w.due) {
            const Clock::time_point dueAt = m_origin + std::chrono::milliseconds(*w.due);
            w.lateMs.push_back(millisecondsBetween(dueAt, m_lastReading));
            w.wakeLateMs.push_back(millisecondsBetween(dueAt, m_passStart));
            w.due.reset(); // at most one tick a pass
        }
    }
}

void TickTimes::report(std::FILE* out) const {
    std::fprintf(out, "%-8s %9s %6s %11s %11s %11s %18s %15s\n", "timer", "interval", "ticks", "median ms",
                 "p99 ms", "max ms", "median to pass ms", "max to pass ms");
    std::vector<double> all;
    for (const Watched& w : m_watched) {
        if (w.lateMs.empty()) {
            std::fprintf(out, "%-8s %7d ms %6d\n", w.timer->name().c_str(), w.timer->Interval(), 0);
            continue;
        }
        std::vector<double> late = w.lateMs, wake = w.wakeLateMs;
        std::sort(late.begin(), late.end());
        std::sort(wake.begin(), wake.end());
        all.insert(all.end(), late.begin(), late.end());
        std::fprintf(out, "%-8s %7d ms %6zu %11.3f %11.3f %11.3f %18.3f %15.3f\n", w.timer->name().c_str(),
                     w.timer->Interval(), late.size(), percentile(late, 50), percentile(late, 99),
                     late.back(), percentile(wake, 50), wake.back());
    }
    if (all.empty())
        return;
    std::sort(all.begin(), all.end());
    std::fprintf(out, "%-8s %9s %6zu %11.3f %11.3f %11.3f\n", "all", "", all.size(), percentile(all, 50),
                 percentile(all, 99), all.back());
}

} // namespace veloria::bench
