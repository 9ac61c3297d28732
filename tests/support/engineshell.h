// The engine's own shell (sqlite3, psql) on a test database: another tool writing and reading the
// program's tables without any of the program's code.
#pragma once

#include "testdatabase.h"

#include <QStringList>

namespace kv::test {

// Runs `sql` in the shell and returns its output lines ("|" between columns), or one line beginning
// "shell failed: " with the shell's error.
QStringList shellLines(const TestDatabase& db, const QString& sql);
// Runs a statement in the shell; false when the shell refused it.
bool shellRan(const TestDatabase& db, const QString& sql);

} // namespace kv::test
