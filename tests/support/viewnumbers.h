// The order numbers of a table's view as the cursor walks it: forwards from the first record and
// backwards from the last (listed in view order), so a test sees both directions keep one order.
#pragma once

#include "data/store/table.h"

#include <QStringList>

namespace kv::test {

inline QStringList numbersForward(store::Table& t) {
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.fieldByName(QStringLiteral("Cislo")).asString();
    return out;
}

inline QStringList numbersBackward(store::Table& t) {
    QStringList out;
    for (t.last(); !t.bof(); t.prior())
        out.prepend(t.fieldByName(QStringLiteral("Cislo")).asString());
    return out;
}

} // namespace kv::test
