// A file or folder a test reads, named by its test's environment (kv_add_test ... ENVIRONMENT). A
// path compiled into the test would make its compile differ in every clone, and the compiler cache
// could not serve one clone's to another.
#pragma once

#include <QString>
#include <QtGlobal>

namespace kv::test {

inline QString pathFromEnvironment(const char* name) {
    const QString path = qEnvironmentVariable(name);
    if (path.isEmpty())
        qFatal("%s is not set: run the test through ctest (bash tools/test.sh)", name);
    return path;
}

} // namespace kv::test
