// The map file's unit names: a source's path below the checkout, also where the compiler cache served
// a compile made in another clone, whose build folder and paths the debugging information then holds.
#include "tools/mapwriter/unitnames.h"

#include <QTest>

// Qt Test runs unitName() once for each row of unitName_data(), pairing the two by the "_data"
// ending.
class TestMapUnitNames : public QObject {
    Q_OBJECT

private slots:
    void unitName_data();
    void unitName();
};

void TestMapUnitNames::unitName_data() {
    // QFETCH finds the columns by these names, so both places must change together.
    QTest::addColumn<QString>("dieName");
    QTest::addColumn<QString>("compDir");
    QTest::addColumn<QString>("expected");
    // Every row is mapped for the checkout /work/main/.
    QTest::newRow("compiled here") << "/work/main/orders/formfiltr.cpp"
                                   << "/work/main/build"
                                   << "orders/formfiltr.cpp";
    // Taken from /work/main/build, the name means /work/main/orders/formfiltr.cpp.
    QTest::newRow("relative, compiled here") << "../orders/formfiltr.cpp"
                                             << "/work/main/build"
                                             << "orders/formfiltr.cpp";
    // This resolves to /tmp/ci-try/orders/formfiltr.cpp, outside the checkout, so cutting off
    // /work/main/ cannot give the answer.
    QTest::newRow("relative, from another clone's build folder") << "../../orders/formfiltr.cpp"
                                                                 << "/tmp/ci-try/build-asan/orders"
                                                                 << "orders/formfiltr.cpp";
    // Source and build folder share /tmp/ci-try/; what follows it in the source's path is
    // expected.
    QTest::newRow("a batch's source in another clone") << "/tmp/ci-try/app/main.cpp"
                                                       << "/tmp/ci-try/build-asan"
                                                       << "app/main.cpp";
    // The build folder repeats data/store, yet the shared part still ends at /tmp/ci-try/.
    QTest::newRow("a batch's source in another clone, deeper") << "/tmp/ci-try/data/store/table.cpp"
                                                               << "/tmp/ci-try/build/data/store"
                                                               << "data/store/table.cpp";
    // The two paths share only the root, so nothing marks where the clone begins and the bare file
    // name is expected.
    QTest::newRow("a clone whose build folder lies elsewhere") << "/srv/clone/base/ini.cpp"
                                                               << "/home/build"
                                                               << "ini.cpp";
    QTest::newRow("no build folder recorded") << "/srv/clone/base/ini.cpp"
                                              << ""
                                              << "ini.cpp";
    // The blank and each bracket become one underscore, so " (" gives two; slashes and dots stay.
    QTest::newRow("blanks and brackets") << "/work/main/x (copy)/a b.cpp"
                                         << "/work/main/build"
                                         << "x__copy_/a_b.cpp";
}

void TestMapUnitNames::unitName() {
    QFETCH(QString, dieName);
    QFETCH(QString, compDir);
    QFETCH(QString, expected);
    // Named strings, because the c_str() pointers below must stay valid through both calls.
    const std::string die = dieName.toStdString();
    const std::string dir = compDir.toStdString();
    // An empty column stands for a missing build folder, passed as null.
    const char* compDirOrNull = dir.empty() ? nullptr : dir.c_str();
    const std::string file = kv::mapwriter::fullPath(die.c_str(), compDirOrNull);
    // unitName() gets the recorded name as well as the full path made from it.
    QCOMPARE(QString::fromStdString(kv::mapwriter::unitName(die.c_str(), file, "/work/main/", compDirOrNull)),
             expected);
}

// No application object is made; the test handles only strings.
QTEST_APPLESS_MAIN(TestMapUnitNames)
#include "tst_mapunitnames.moc"
