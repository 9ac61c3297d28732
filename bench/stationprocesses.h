// Stations as processes of their own: the benchmark program started again as "--child NAME ARGS...",
// all of them held until the file `go` exists so that they start their work together.
#pragma once

#include <QString>
#include <QStringList>

namespace kv::bench {

// In a child: says "ready" to the parent and waits for `go`.
void readyThenWait(const QString& go);

// Starts `count` children `child` with `args` plus the station's initials ("B0", "B1", ...), starts
// them together, waits up to `timeoutMs` for each and returns the lines they printed.
QStringList runStations(int count, const QString& child, const QStringList& args, const QString& go,
                        int timeoutMs = 120000);

} // namespace kv::bench
