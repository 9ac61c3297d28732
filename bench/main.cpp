// kalmorvaty-bench: measures the program's own code against a baseline doing the same work in the
// same run (the raw engine, a plain loop), and prints one line per measurement.
//   kalmorvaty-bench [--rows N] [group ...]
// A group named runs its parts too: "orders" runs "orders" and "orders.search".
#include "benchcase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace kv::bench {

// A function-local static is created at its first use, so a registrar in another file can add a
// case before main starts, whatever order the files' static objects are built in.
std::vector<Case>& cases() {
    static std::vector<Case> all;
    return all;
}

std::vector<Child>& children() {
    static std::vector<Child> all;
    return all;
}

// The ratio is ours over the baseline: below 1 is better for times, above 1 for rates such as
// "/s". A baseline of zero prints 0.00 instead of dividing by it.
void report(const QString& caseName, double ours, double baseline, const char* unit) {
    const double ratio = baseline > 0 ? ours / baseline : 0.0;
    std::printf("%s: %.3f %s, baseline %.3f %s, ratio %.2f\n", qPrintable(caseName), ours, unit, baseline,
                unit, ratio);
    std::fflush(stdout);
}

double timeMs(const std::function<void()>& work, int repeats) {
    return bestMs([] {}, work, repeats);
}

// Counts only the processor time of the calling thread, so waiting and work done on other threads
// are left out.
double cpuMs(const std::function<void()>& work, int repeats) {
    double best = -1;
    for (int i = 0; i < repeats; ++i) {
        timespec from{}, to{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &from);
        work();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &to);
        // The nanosecond part may be negative: from 1 s 900,000,000 ns to 2 s 100,000,000 ns gives
        // 1000 - 800 = 200 ms.
        const double ms = double(to.tv_sec - from.tv_sec) * 1e3 + double(to.tv_nsec - from.tv_nsec) / 1e6;
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

// Setup runs before each repeat and outside the timer, so work may use up the state that setup
// prepares. The fastest run is returned, or -1 when repeats is zero.
double bestMs(const std::function<void()>& setup, const std::function<void()>& work, int repeats) {
    double best = -1;
    for (int i = 0; i < repeats; ++i) {
        setup();
        QElapsedTimer t;
        t.start();
        work();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

} // namespace kv::bench

int main(int argc, char** argv) {
    // Has to be set before QApplication is constructed, which picks its platform plugin then; a
    // value already in the environment is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    kv::bench::Options options;
    QStringList groups;
    const QStringList args = app.arguments();
    // A process started as a child plays one registered role and leaves with its exit code,
    // without running any case.
    if (args.size() > 2 && args[1] == QLatin1String("--child")) {
        for (const auto& c : kv::bench::children())
            if (args[2] == QLatin1String(c.name))
                return c.run(args.mid(3));
        return 2;
    }
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            options.rows = args[++i].toInt();
        else
            groups << args[i];
    }
    QTemporaryDir dir;
    options.workDir = dir.path();
    for (const auto& c : kv::bench::cases()) {
        const QString group = QString::fromLatin1(c.group);
        // The dot keeps "orders" from also matching a group that merely begins with the same
        // letters.
        const bool named = std::any_of(groups.cbegin(), groups.cend(), [&](const QString& g) {
            return group == g || group.startsWith(g + QLatin1Char('.'));
        });
        if (groups.isEmpty() || named)
            c.run(options);
    }
    return 0;
}
