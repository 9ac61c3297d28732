// A database of the benchmark's own on the PostgreSQL server KV_TEST_PG names (the throwaway one of
// tools/pgtemp.sh), dropped again at the end.
#pragma once

#include "benchdatamodule.h"

#include "data/store/backend.h"

#include <QByteArray>
#include <QString>

namespace kv::bench {

class ServerDatabase {
public:
    // `name` goes into the database's name beside the process id.
    explicit ServerDatabase(const QString& name);
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    // Whether KV_TEST_PG names a server; prints why a group skips its PostgreSQL cases when not.
    static bool available(const char* group);

    // A libpq connection string for the raw side.
    QByteArray conninfo() const;
    // What SERVER.INI says for a data module connecting to it.
    BenchServer server() const;

    store::ConnectParams params; // createMissing set: the first backend opened makes the database

private:
    QString host_, port_;
};

} // namespace kv::bench
