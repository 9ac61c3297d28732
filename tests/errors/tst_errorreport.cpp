// The error report: the map tables and their lookups, the throw site of our own and of library
// exceptions found in this program's own map, the error log byte for byte, the exception window's
// queue and buttons, errors without the window, and the crash entry of a child that segfaults.
#include "errors/errorreport.h"
#include "errors/errorreporting.h"
#include "errors/formvyjimka.h"
#include "errors/mapfile.h"
#include "errors/throwsite.h"

#include "tests/support/accessiblenames.h"
#include "tests/support/testpaths.h"

#include "base/clock.h"
#include "base/codec1250.h"
#include "base/programfolder.h"
#include "ui/exceptionhook.h"
#include "ui/scripteddialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <stdexcept>
#include <vector>

using namespace kv::errors;

// Functions at known lines of this file, found again through the program's map.
namespace probes {
// Each probe stores here the source line its error comes from, so the throw-site test can compare
// it with the map's answer without a hard-coded number. Both stay 0 until the probe has run.
int throwLine = 0, atLine = 0;

// noinline keeps the probe a function of its own, with its own frame and its own entry in the map.
// Inlined into the test, the lookup would answer with the caller's name.
[[gnu::noinline]] void throwOurs() {
    // The + 1 points at the statement directly below, so nothing may be put between the two; every
    // line added there shifts the expected value by one.
    throwLine = __LINE__ + 1;
    throw std::runtime_error("ours");
}

// Here the throw happens inside the C++ library, so the innermost frames are not ours and the
// report has to settle on this function as the nearest one of our own code.
[[gnu::noinline]] int readPastTheEnd(const std::vector<int>& v, size_t i) {
    // As in throwOurs(), this must stay directly above the call. The addition after at() keeps the
    // call from being a tail call, so this frame is still on the stack when at() throws.
    atLine = __LINE__ + 1;
    return v.at(i) + 1;
}

// The sanitizer build would stop at the null store before it faults: this fault is the point.
[[gnu::noinline]] __attribute__((no_sanitize("undefined"))) void crashHere() {
    *static_cast<volatile int*>(nullptr) = 1;
}
} // namespace probes

namespace {

// A small map with one sample of each case the reader must handle: two code units (UnitA from
// 0x000, UnitB from 0x100, each 0x100 long), a data segment, a broken segment row, publics listed
// by name and by value, an indented heading and a row of line pairs whose last offset is a digit
// short. The lookup rows below are worked out from these numbers, so a change here changes them
// too.
const char kMap[] = " Start         Length     Name                   Class\r\n"
                    " 0001:00000000 00001000H .text                   CODE\r\n"
                    " 0002:00000000 00000100H .data                   DATA\r\n"
                    "\r\n"
                    "Detailed map of segments\r\n"
                    "\r\n"
                    " 0001:00000000 00000100 C=CODE     S=.text    G=(none)   M=UnitA    ACBP=A9\r\n"
                    " 0001:00000100 00000100 C=CODE     S=.text    G=(none)   M=UnitB    ACBP=A9\r\n"
                    " 0002:00000000 00000010 C=DATA     S=.data    G=DGROUP   M=UnitA    ACBP=A9\r\n"
                    " 0001:0000XYZ0 00000010 C=CODE     S=.text    G=(none)   M=Broken   ACBP=A9\r\n"
                    "\r\n"
                    "  Address         Publics by Name\r\n"
                    "\r\n"
                    " 0001:00000010       ByNameIsNotRead\r\n"
                    "\r\n"
                    "  Address         Publics by Value\r\n"
                    "\r\n"
                    " 0001:00000010       UnitA.First\r\n"
                    " 0001:00000080       UnitA.Second\r\n"
                    " 0001:00000100       UnitB.Third\r\n"
                    " 0002:00000000       DataSymbol\r\n"
                    "\r\n"
                    "Line numbers for UnitA(UnitA.pas) segment .text\r\n"
                    "\r\n"
                    "    10 0001:00000010    11 0001:00000020   012 0001:00000030    14 0001:00000050\r\n"
                    "    99 0001:00000040    98 0001:0000004\r\n"
                    "\r\n"
                    "   Line numbers for UnitB(UnitB.pas) segment .text\r\n"
                    "\r\n"
                    "     5 0001:00000110     6 0001:00000120\r\n"
                    "\r\n"
                    "Bound resource files\r\n";

// Machine facts fixed by the test, the memory read from a fake /proc.
class FixedFacts : public MachineFacts {
public:
    // `proc` stands for both system roots, see roots(); the folder belongs to the fixture and must
    // outlive this object.
    explicit FixedFacts(const QString& proc)
        : proc_(proc) {}
    QString cpuText() override { return QStringLiteral("Intel, Pentium III, 800 MHz MMX"); }
    QString osText(const OsFacts&) override {
        return QStringLiteral("Debian GNU/Linux , Verze: 6.1, překlad: 0, \"12 (bookworm)\"");
    }
    QString displayText() override { return QStringLiteral("1024x768 bodů, 32 bpp"); }
    // On failure `names` is left untouched and false is returned, which the report must turn into
    // its own text instead of an empty list.
    bool processes(QStringList& names) override {
        if (!processesOk)
            return false;
        names << QStringLiteral("/usr/lib/kalmorvaty/Kalmorvaty") << QStringLiteral("/usr/bin/Xvfb");
        return true;
    }
    SystemRoots roots() override { return {proc_, proc_}; }
    // Public so that a test can switch the process list to failing after the fixture has been
    // built.
    bool processesOk = true;

private:
    QString proc_;
};

// Throws and catches for real, so the pointer holds an exception that went through the normal
// throw path. std::runtime_error copies the message, so `message` need not outlive the call.
std::exception_ptr errorOf(const char* message) {
    try {
        throw std::runtime_error(message);
    } catch (...) {
        return std::current_exception();
    }
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program folder, a fake /proc with 24 GB of memory, fixed facts, a fixed clock, no map.
struct ReportFixture {
    // The order of the members matters: `facts` builds its path from `dir`, so `dir` must be
    // constructed first, and it is then also removed last.
    QTemporaryDir dir;
    FixedFacts facts{dir.filePath(QStringLiteral("proc"))};
    // While the fixture lives, dialogs are recorded in `calls` instead of waiting for a user, and
    // file dialogs take their answer from `fileAnswers`.
    kv::ui::ScriptedDialogs dialogs;
    // The start time of the program in the report. An error at 10.3.2026 9:05:07 therefore has a
    // run time of 25:05:07.
    const QDateTime start{QDate(2026, 3, 9), QTime(8, 0, 0)};

    ReportFixture() {
        QDir().mkpath(dir.filePath(QStringLiteral("proc")));
        QFile m(dir.filePath(QStringLiteral("proc/meminfo")));
        // The numbers come back in the expected log entry: 25165824 kB / 1024 = 24576 MB in total
        // and 22020096 kB / 1024 = 21504 MB available. The 3072 MB in use are 12.5 %, written as
        // 12%. No swap gives 0MB / 0MB.
        if (m.open(QIODevice::WriteOnly))
            m.write("MemTotal: 25165824 kB\nMemAvailable: 22020096 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n");
        QFile s(dir.filePath(QStringLiteral("proc/stat")));
        if (s.open(QIODevice::WriteOnly))
            s.write("cpu0 1 1 1 1 0 0 0 0\n");
        // The folder is set before the reporter starts because the log, and the map if there is
        // one, are looked for in it.
        kv::setProgramFolder(dir.path());
        // The reporter is shared by the whole process and is given a pointer to a member of this
        // fixture, so the destructor has to take it back.
        errorReporter().setMachineFacts(&facts);
        // A null map with false for "loaded" makes unit, procedure and line read as the
        // missing-map text. The last two strings are the file version and the product version,
        // kept different here so that a swap would show in the log.
        errorReporter().start(nullptr, false, start,
                              {QStringLiteral("Kalmorvaty"), QStringLiteral("Copyright © Quelmarix"),
                               QStringLiteral("1.0.0"), QStringLiteral("1.0")});
    }
    // Undoes the constructor while the members still exist: without it the reporter would keep a
    // pointer to destroyed facts, and later tests would inherit this start time and folder.
    ~ReportFixture() {
        errorReporter().setMachineFacts(nullptr);
        errorReporter().start(nullptr, false, {}, {});
        kv::setProgramFolder({});
    }
    QString log() const { return errorLogPath(); }
};

} // namespace

// Qt Test runs the private slots in the order declared here, not in the order of the definitions.
// A slot ending in _data supplies the rows for the slot of the same name and is not a test itself.
class TestErrorReport : public QObject {
    Q_OBJECT
private slots:
    void mapTablesAnswerLookups_data();
    void mapTablesAnswerLookups();
    void mapWithoutLinesCountsAsMissing();
    void theProgramsOwnMapResolvesItsFunctions();
    void throwSitesAreFoundInOurCode_data();
    void throwSitesAreFoundInOurCode();
    void exceptionClassChainRunsFromTheRoot();
    void runTimeKeepsWholeHoursAndMemoryIs64Bit();
    void firstErrorCreatesTheLogLaterOnesAppend();
    void processListFailureIsWrittenAsSuch();
    void queueShowsErrorsInOrder();
    void emptyingTheQueueKeepsTheErrorOnDisplay();
    void suppressedErrorsOnlyLengthenTheLog();
    void errorWindowAnswersInsideAModalWindow_data();
    void errorWindowAnswersInsideAModalWindow();
    void focusedControlGivesItsChains();
    void longMessageIsCutInTheLabelButWholeInTheLog();
    void reportCopiesTheLogOnlyWhenThereIsOne();
    void errorsWithoutTheWindowAreLoggedAndShownInAMessageBox();
    void theWindowHasItsNamedControls();
    void crashLeavesAnEntryInTheLog();
};

// The rows fix the bounds of the three lookups, which differ: a procedure starts at its own
// offset, a line record counts only above its offset, and a unit includes the offset just past its
// end.
void TestErrorReport::mapTablesAnswerLookups_data() {
    QTest::addColumn<uint>("offset");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("line");
    // UnitA begins at 0, but its first public and its first line record are both at 0x10, so only
    // the unit is known.
    QTest::newRow("below every public and line") << 0x00u << "UnitA"
                                                 << ""
                                                 << "";
    QTest::newRow("at a line record: the line before it (none)") << 0x10u << "UnitA"
                                                                 << "UnitA.First"
                                                                 << "";
    QTest::newRow("above a record: its line") << 0x15u << "UnitA"
                                              << "UnitA.First"
                                              << "10";
    QTest::newRow("at the next record: still the line before") << 0x20u << "UnitA"
                                                               << "UnitA.First"
                                                               << "10";
    // 0x35 lies between the records at 0x30 and 0x50. Lines are kept as text, which is why the
    // column is a string and the answer is 012, not 12.
    QTest::newRow("line text as written, leading zero kept") << 0x35u << "UnitA"
                                                             << "UnitA.First"
                                                             << "012";
    QTest::newRow("after the last record of the unit: empty") << 0x90u << "UnitA"
                                                              << "UnitA.Second"
                                                              << "";
    // 0x100 is both the inclusive end of UnitA and the start of UnitB; the unit that starts there
    // wins. UnitB's first line record is at 0x110, hence no line.
    QTest::newRow("a unit's end is inside it, but the next unit starts there") << 0x100u << "UnitB"
                                                                               << "UnitB.Third"
                                                                               << "";
    QTest::newRow("second unit, indented heading") << 0x115u << "UnitB"
                                                   << "UnitB.Third"
                                                   << "5";
    // UnitB starts at 0x100 and is 0x100 long, so 0x200 is one past its last byte and still counts
    // as inside when no other unit starts there.
    QTest::newRow("last unit's end is inclusive") << 0x200u << "UnitB"
                                                  << "UnitB.Third"
                                                  << "";
    // Publics have no length in the map, so the nearest one below is the answer however far away
    // it is, while units are bounded.
    QTest::newRow("outside every unit: only the procedure") << 0x300u << ""
                                                            << "UnitB.Third"
                                                            << "";
}

void TestErrorReport::mapTablesAnswerLookups() {
    QFETCH(uint, offset);
    QFETCH(QString, unit);
    QFETCH(QString, procedure);
    QFETCH(QString, line);
    MapTables map;
    QVERIFY(map.loadText(QByteArray(kMap)));
    // Segment 2 and the broken segment line are not kept; the line with a broken pair is skipped whole.
    QCOMPARE(map.units().size(), size_t(2));
    // UnitA.First, UnitA.Second and UnitB.Third. The list by name and the symbol of segment 2 add
    // nothing.
    QCOMPARE(map.procedures().size(), size_t(3));
    // Four pairs from the first row of UnitA and two from UnitB.
    QCOMPARE(map.lines().size(), size_t(6));
    QCOMPARE(map.lookupUnit(offset), unit);
    QCOMPARE(map.lookupProcedure(offset), procedure);
    QCOMPARE(map.lookupLine(offset), line);
}

void TestErrorReport::mapWithoutLinesCountsAsMissing() {
    MapTables map;
    QByteArray noLines(kMap);
    // Cuts at the first line-number heading. The segments and publics in front of it stay intact,
    // so the refusal below is due to the absent line tables alone.
    noLines.truncate(noLines.indexOf("Line numbers for UnitA"));
    QVERIFY(!map.loadText(noLines));
    QVERIFY(!map.load(QStringLiteral("/nonexistent/Kalmorvaty.map")));
    QVERIFY(!map.loadText(QByteArray("\x01\x02garbage\n:::\n \n M")));
}

void TestErrorReport::theProgramsOwnMapResolvesItsFunctions() {
    // This test program's map, written by the build as for Kalmorvaty.
    MapTables map;
    QVERIFY(map.load(programMapPath()));
    // codeOffset() turns a run-time address into an offset that can be looked up in the map, and
    // gives no value for an address outside the program's own code.
    const auto offset = codeOffset(reinterpret_cast<uintptr_t>(&probes::crashHere));
    QVERIFY(offset);
    QCOMPARE(map.lookupProcedure(*offset), QStringLiteral("probes::crashHere()"));
    QCOMPARE(map.lookupUnit(*offset), QStringLiteral("tests/errors/tst_errorreport.cpp"));
    // An address of a shared library is never an offset.
    QVERIFY(!codeOffset(reinterpret_cast<uintptr_t>(&qVersion)));

    // The map of the main program, not of this test. Its path comes from the environment variable
    // KV_PROGRAM_MAP, so the test depends on that variable and on the file it names.
    MapTables program;
    QVERIFY(program.load(kv::test::pathFromEnvironment("KV_PROGRAM_MAP")));
    // Found by their names: a lookup walks the table, and one for each of the tens of thousands of
    // functions of a build at -O0 took half a minute.
    const auto named = [&](auto matches) {
        // Gives the first procedure whose name satisfies `matches`, or end(), which the callers
        // check before they use the result.
        return std::find_if(program.procedures().begin(), program.procedures().end(),
                            [&](const auto& p) { return matches(program.procedureName(p)); });
    };
    const auto main = named([](std::string_view n) { return n == "main"; });
    QVERIFY(main != program.procedures().end());
    QCOMPARE(program.lookupProcedure(main->offset), QStringLiteral("main"));
    QCOMPARE(program.lookupUnit(main->offset), QStringLiteral("app/main.cpp"));
    // A few bytes into main, because a line record does not count at its own offset; asked at the
    // very start, the lookup could miss the function's first record.
    QVERIFY(!program.lookupLine(main->offset + 8).isEmpty());
    // A library's sources are compiled in batches; each function still has its own source as unit.
    for (const auto& [name, unit] : {std::pair{"kv::store::Filter::parse(", "data/store/filter.cpp"},
                                     std::pair{"kv::store::tableTag(", "data/store/tablesql.cpp"}}) {
        // The names end with "(", so the parameter types may be anything, but a longer function
        // name that begins the same way does not match.
        const std::string_view prefix = name;
        const auto found = named([&](std::string_view n) { return n.starts_with(prefix); });
        QVERIFY2(found != program.procedures().end(), name);
        QVERIFY(program.lookupProcedure(found->offset).startsWith(QLatin1String(name)));
        QCOMPARE(program.lookupUnit(found->offset), QLatin1String(unit));
    }
}

void TestErrorReport::throwSitesAreFoundInOurCode_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("procedure");
    QTest::newRow("our own throw") << 0 << "probes::throwOurs()";
    // The expected text is the full demangled signature, template arguments and spacing included,
    // so changing the probe's parameters means changing it here.
    QTest::newRow("std::vector::at inside the C++ library")
        << 1 << "probes::readPastTheEnd(std::vector<int, std::allocator<int> > const&, unsigned long)";
}

void TestErrorReport::throwSitesAreFoundInOurCode() {
    QFETCH(int, which);
    QFETCH(QString, procedure);
    MapTables map;
    QVERIFY(map.load(programMapPath()));
    std::exception_ptr error;
    try {
        if (which == 0)
            probes::throwOurs();
        else
            probes::readPastTheEnd(std::vector<int>(3), 7);
    } catch (...) {
        error = std::current_exception();
    }
    // Later throws elsewhere do not lose this one's record.
    for (int i = 0; i < 3; ++i)
        try {
            // These throws replace whatever is remembered as the latest one, while `error` still
            // holds the first exception. The stack must therefore be found by the exception
            // itself.
            throw std::logic_error("other");
        } catch (...) {
        }
    // raiseOffset() picks from the recorded stack the frame that lies in code the map covers. For
    // the vector case it has to pass over the library's own frames to reach readPastTheEnd().
    const auto offset = raiseOffset(throwStack(error), map);
    QVERIFY(offset);
    QCOMPARE(map.lookupUnit(*offset), QStringLiteral("tests/errors/tst_errorreport.cpp"));
    QCOMPARE(map.lookupProcedure(*offset), procedure);
    // An empty answer converts to 0, which is far from the expected line and so fails the check
    // below.
    const int line = map.lookupLine(*offset).toInt();
    // The probes filled these in when they ran above, so they may be read only after the throw.
    // The check accepts three lines either way: for an expected 100, anything from 97 to 103
    // passes.
    const int expected = which == 0 ? probes::throwLine : probes::atLine;
    QVERIFY2(std::abs(line - expected) <= 3,
             qPrintable(QStringLiteral("line %1, call at %2").arg(line).arg(expected)));
}

void TestErrorReport::exceptionClassChainRunsFromTheRoot() {
    QCOMPARE(exceptionClassChain(errorOf("x")), QStringLiteral("std::exception > std::runtime_error"));
    std::exception_ptr outOfRange;
    try {
        probes::readPastTheEnd(std::vector<int>(1), 2);
    } catch (...) {
        outOfRange = std::current_exception();
    }
    QCOMPARE(exceptionClassChain(outOfRange),
             QStringLiteral("std::exception > std::logic_error > std::out_of_range"));
    // A thrown value that is not of a class has no bases, so the chain is just its type name.
    QCOMPARE(exceptionClassChain(std::make_exception_ptr(42)), QStringLiteral("int"));
}

void TestErrorReport::runTimeKeepsWholeHoursAndMemoryIs64Bit() {
    const QDateTime start(QDate(2026, 1, 1), QTime(10, 0, 0));
    // Hours are neither wrapped at 24 nor turned into days.
    QCOMPARE(runTimeText(start, start.addSecs(25 * 3600)), QStringLiteral("25:00:00"));
    // 3725 s = 1 h + 2 min + 5 s; minutes and seconds are padded to two digits, hours are not.
    QCOMPARE(runTimeText(start, start.addSecs(3725)), QStringLiteral("1:02:05"));
    // 24 << 30 does not fit into an int, so the cast has to come before the shift. In megabytes
    // that is 24 * 1024 = 24576 and 21 * 1024 = 21504.
    QCOMPARE(megabytes(qint64(24) << 30, qint64(21) << 30), QStringLiteral("24576MB / 21504MB"));
}

void TestErrorReport::firstErrorCreatesTheLogLaterOnesAppend() {
    ReportFixture fx;
    {
        // The clock stands still only while this object lives, so handle() must be called within
        // the same block.
        kv::clock::FixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(9, 5, 7)));
        errorReporter().handle(errorOf("Chyba při čtení"));
    }
    // Written once, when the log is created. The log is in code page 1250, so the expected text is
    // converted before the bytes are compared.
    const QByteArray header = kv::toCp1250(
        QStringLiteral("***********************************************************************\r\n"
                       "Název produktu:  Kalmorvaty\r\n"
                       "Copyright     :  Copyright © Quelmarix\r\n"
                       "***********************************************************************\r\n"
                       "\r\n"));
    // One complete entry. It has three missing-map texts because the fixture starts without a map,
    // and empty control chains because no control has the focus.
    const QByteArray entry = kv::toCp1250(
        QStringLiteral("=======================================================================\r\n"
                       "Verze souboru  :  1.0.0\r\n"
                       "Verze produktu :  1.0\r\n"
                       "Datum kompilace:  12.08.2004 12:15:20\r\n"
                       "-----------------------------------------------------------------------\r\n"
                       "Start programu : 9.3.2026 8:00:00\r\n"
                       "Datum a cas    : 10.3.2026 9:05:07\r\n"
                       "Doba behu prog.: 25:05:07\r\n"
                       "Popis          : Chyba při čtení\r\n"
                       "Jednotka       : Chybí soubor s popisem aplikace!\r\n"
                       "Procedura      : Chybí soubor s popisem aplikace!\r\n"
                       "Radek          : Chybí soubor s popisem aplikace!\r\n"
                       "Trida chyby    : std::exception > std::runtime_error\r\n"
                       "Tridy komponent: \r\n"
                       "Nazvy komponent: \r\n"
                       "-----------------------------------------------------------------------\r\n"
                       "System         : Debian GNU/Linux , Verze: 6.1, překlad: 0, \"12 (bookworm)\"\r\n"
                       "Procesor       : Intel, Pentium III, 800 MHz MMX\r\n"
                       "Monitor        : 1024x768 bodů, 32 bpp\r\n"
                       "Prostredky     : \r\n"
                       "Fyzicka RAM    : 24576MB / 21504MB\r\n"
                       "Virtualni RAM  : 0MB / 0MB\r\n"
                       "Vyuziti RAM    : 12%\r\n"
                       "=======================================================================\r\n"
                       "Seznam procesu:\r\n"
                       "/usr/lib/kalmorvaty/Kalmorvaty\r\n"
                       "/usr/bin/Xvfb\r\n"
                       "=======================================================================\r\n"
                       "\r\n"));
    QCOMPARE(readAll(fx.log()), header + entry);
    QVERIFY(!fx.dialogs.calls.isEmpty()); // no window: a plain message box
    {
        kv::clock::FixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(9, 5, 7)));
        errorReporter().handle(errorOf("Chyba při čtení"));
    }
    // The second error is reported at the same fixed time, so its entry is identical and the file
    // grows by exactly that entry, with no second header.
    QCOMPARE(readAll(fx.log()), header + entry + entry);
}

void TestErrorReport::processListFailureIsWrittenAsSuch() {
    ReportFixture fx;
    fx.facts.processesOk = false;
    errorReporter().handle(errorOf("x"));
    // The failure text takes the place of the names and the closing rule still follows. The
    // fragment is plain ASCII, so it can be compared without converting from code page 1250.
    QVERIFY(readAll(fx.log()).contains("Seznam procesu:\r\nnelze vygenerovat!\r\n====="));
}

void TestErrorReport::queueShowsErrorsInOrder() {
    ReportFixture fx;
    TFormVyjimka form;
    form.FormCreate();
    errorReporter().handle(errorOf("první"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.LabPopis->text(), QStringLiteral("první"));
    // The counter gives the errors still waiting and leaves out the one on display: 0 after the
    // first error, 2 after the third.
    QCOMPARE(form.LabPocErrVeFr->text(), QStringLiteral("0"));
    QCOMPARE(form.LabJednotka->text(), kNoMap);
    errorReporter().handle(errorOf("druhá"));
    errorReporter().handle(errorOf("třetí"));
    QCOMPARE(form.LabPocErrVeFr->text(), QStringLiteral("2"));
    // Later errors join the queue and do not replace the text the user is reading.
    QCOMPARE(form.LabPopis->text(), QStringLiteral("první"));
    form.tlPokracuj->click();
    QCOMPARE(form.LabPopis->text(), QStringLiteral("druhá"));
    QCOMPARE(form.LabPocErrVeFr->text(), QStringLiteral("1"));
    form.tlPokracuj->click();
    QCOMPARE(form.LabPopis->text(), QStringLiteral("třetí"));
    QCOMPARE(form.LabPocErrVeFr->text(), QStringLiteral("0"));
    QVERIFY(form.isVisible());
    // With nothing left in the queue the same button closes the window instead of moving on.
    form.tlPokracuj->click();
    QVERIFY(!form.isVisible());
    QVERIFY(fx.dialogs.calls.isEmpty()); // the window, not a message box
    // An error is logged when it is handled, not when it is shown, so three errors give three
    // entries and the clicks add none.
    QCOMPARE(readAll(fx.log()).count("Seznam procesu:"), 3);
}

void TestErrorReport::emptyingTheQueueKeepsTheErrorOnDisplay() {
    ReportFixture fx;
    // FormCreate() is not called here; constructing the form is enough for the reporter to show
    // errors in it instead of a message box.
    TFormVyjimka form;
    errorReporter().handle(errorOf("zobrazená"));
    errorReporter().handle(errorOf("ve frontě 1"));
    errorReporter().handle(errorOf("ve frontě 2"));
    form.Button1->click();
    QCOMPARE(form.LabPocErrVeFr->text(), QStringLiteral("0"));
    QCOMPARE(form.LabPopis->text(), QStringLiteral("zobrazená"));
    // The lists hold the fields of the waiting errors, so the one on display is not in them and
    // survives the emptying.
    QVERIFY(form.ListPopis.isEmpty() && form.ListVyuzRam.isEmpty());
    form.tlPokracuj->click();
    QVERIFY(!form.isVisible());
}

void TestErrorReport::errorWindowAnswersInsideAModalWindow_data() {
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("a click on Pokračovat") << false;
    QTest::newRow("Enter on the focused Pokračovat") << true;
}

// Input reaches windows through the window system, which drops it for windows a modal window
// blocks; QTest's window events take that road, so a blocked error window ignores them.
void TestErrorReport::errorWindowAnswersInsideAModalWindow() {
    QFETCH(bool, byKeyboard);
    ReportFixture fx;
    QDialog modal;
    TFormVyjimka form;
    // The steps note their results here and are checked after exec(). A QVERIFY inside the lambda
    // would return from the lambda alone, skip modal.reject() and leave exec() running.
    bool shown = false, closed = false, backInModal = false;
    // A zero timer fires once exec() has started its event loop, so the error arrives when the
    // modal window is already blocking the others.
    QTimer::singleShot(0, &modal, [&] {
        errorReporter().handle(errorOf("chyba v modálním okně"));
        shown = QTest::qWaitForWindowExposed(&form);
        QWindow* window = form.windowHandle();
        if (byKeyboard) {
            // Key presses go to the active window, so the test waits for activation first; a mouse
            // click needs only an exposed window.
            shown = shown && QTest::qWaitForWindowActive(window);
            QTest::keyClick(window, Qt::Key_Return);
        } else {
            // The click is sent to the window and not to the button, so the button's centre is
            // mapped into the form's coordinates.
            QTest::mouseClick(window, Qt::LeftButton, {},
                              form.tlPokracuj->mapTo(&form, form.tlPokracuj->rect().center()));
        }
        closed = !form.isVisible();
        // Closing the error window has to hand activation back to the modal window, which can take
        // a few turns of the event loop; it is given two seconds.
        backInModal = QTest::qWaitFor([&] { return QApplication::activeWindow() == &modal; }, 2000);
        modal.reject();
    });
    modal.exec();
    QVERIFY(shown);
    QVERIFY(closed);
    QVERIFY(backInModal);
}

void TestErrorReport::suppressedErrorsOnlyLengthenTheLog() {
    ReportFixture fx;
    TFormVyjimka form;
    errorReporter().handle(errorOf("zobrazená"));
    form.Potlacit->setChecked(true);
    // Emptied by hand so that text found here later must come from the suppressed error and not
    // from the first one.
    form.LabOS->clear();
    errorReporter().handle(errorOf("potlačená"));
    QCOMPARE(form.LabPopis->text(), QStringLiteral("zobrazená"));
    QCOMPARE(form.LabPocErrVeFr->text(), QStringLiteral("0"));
    QVERIFY(form.ListPopis.isEmpty());
    QVERIFY(!form.LabOS->text().isEmpty()); // the system texts are still written
    QVERIFY(kv::fromCp1250(readAll(fx.log())).contains(QStringLiteral("Popis          : potlačená")));
}

void TestErrorReport::focusedControlGivesItsChains() {
    ReportFixture fx;
    QWidget window;
    window.setObjectName(QStringLiteral("FormZkouska"));
    QWidget* panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("panHorni"));
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("edJmeno"));
    window.show();
    // A widget gets the application's focus only while its window is active, so the window is
    // activated before setFocus(), and the test then waits for the focus to arrive.
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }));
    // First the class names, then the object names, both from the window down to the focused
    // control.
    QCOMPARE(controlChains(), qMakePair(QStringLiteral("QWidget > QWidget > QLineEdit"),
                                        QStringLiteral("FormZkouska > panHorni > edJmeno")));
    errorReporter().handle(errorOf("x"));
    QVERIFY(readAll(fx.log()).contains("Nazvy komponent: FormZkouska > panHorni > edJmeno\r\n"));
}

void TestErrorReport::longMessageIsCutInTheLabelButWholeInTheLog() {
    ReportFixture fx;
    TFormVyjimka form;
    const QString longText =
        QStringLiteral("Velmi dlouhá zpráva o chybě, ").repeated(12) + QStringLiteral("konec.");
    // The temporary byte array lives until the end of the whole statement, and errorOf() has
    // copied the text by then.
    errorReporter().handle(errorOf(longText.toUtf8().constData()));
    QCOMPARE(form.LabPopis->height(), 32);
    // The height the full text would need at this width exceeds the label's fixed 32 pixels, which
    // proves that the text really is cut.
    QVERIFY(form.LabPopis->heightForWidth(form.LabPopis->width()) > form.LabPopis->height());
    QVERIFY(kv::fromCp1250(readAll(fx.log())).contains(longText + QStringLiteral("\r\n")));
}

void TestErrorReport::reportCopiesTheLogOnlyWhenThereIsOne() {
    ReportFixture fx;
    TFormVyjimka form;
    form.Button2->click();
    QVERIFY(fx.dialogs.calls.isEmpty()); // no log yet: nothing happens
    errorReporter().handle(errorOf("x"));
    const QString target = fx.dir.filePath(QStringLiteral("report.txt"));
    // The next save dialog will answer with this path; the answer has to be queued before the
    // click.
    fx.dialogs.fileAnswers.push_back(target);
    form.Button2->click();
    QCOMPARE(fx.dialogs.calls.last().kind, QStringLiteral("save"));
    QCOMPARE(fx.dialogs.calls.last().text, QStringLiteral("Uložit popis chyby do souboru..."));
    QCOMPARE(readAll(target), readAll(fx.log()));
    // A target that cannot be created: nothing is shown.
    fx.dialogs.fileAnswers.push_back(fx.dir.filePath(QStringLiteral("missing/folder/report.txt")));
    const qsizetype calls = fx.dialogs.calls.size();
    form.Button2->click();
    // The one extra call is the save dialog itself; a message about the failed copy would make it
    // two.
    QCOMPARE(fx.dialogs.calls.size(), calls + 1);
    QVERIFY(form.isVisible());
}

void TestErrorReport::errorsWithoutTheWindowAreLoggedAndShownInAMessageBox() {
    QTemporaryDir dir;
    kv::setProgramFolder(dir.path());
    kv::ui::ScriptedDialogs dialogs;
    {
        // The scope starts the reporter itself, so ReportFixture is not used. The folder must be
        // set before it, and the block ends it before the folder is reset below.
        ErrorReportingScope scope; // no map beside the program in this folder
        QVERIFY(!errorReporter().mapLoaded());
        // Goes in through the user interface's exception hook and not through errorReporter(), so
        // it also proves that the scope has joined the two.
        kv::ui::handleException(errorOf("Chybné heslo"));
    }
    QCOMPARE(dialogs.messages(), QStringList{QStringLiteral("Chybné heslo")});
    const QString log = kv::fromCp1250(readAll(errorLogPath()));
    QVERIFY(log.startsWith(QStringLiteral("*****")));
    QVERIFY(log.contains(QStringLiteral("Jednotka       : Chybí soubor s popisem aplikace!")));
    kv::setProgramFolder({});
}

void TestErrorReport::theWindowHasItsNamedControls() {
    TFormVyjimka form;
    QCOMPARE(form.size(), QSize(590, 467));
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(form.Panel1->palette().color(QPalette::Window), QColor(255, 145, 145));
    // No error has been handled yet, so the labels show their placeholders.
    QCOMPARE(form.LabJednotka->text(), QStringLiteral("??????"));
    QCOMPARE(form.LabCas->text(), QStringLiteral("??:??:?? ??.??.????"));
    QCOMPARE(form.LabDobaBehu->text(), QStringLiteral("??:??:??"));
    QCOMPARE(form.Potlacit->text(), QStringLiteral("více nezobrazovat"));
    QCOMPARE(form.SProbe->RefreshInterval(), 5000);
    QVERIFY(!form.SProbe->AutoRefresh());
    QList<QWidget*> order;
    // The focus chain is a ring that also holds widgets Tab does not stop at, so these are
    // filtered out. With fewer than five stops the walk would come round to tlPokracuj again and
    // the comparison would fail.
    for (QWidget* w = form.tlPokracuj; order.size() < 5; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    QCOMPARE(order,
             (QList<QWidget*>{form.tlPokracuj, form.Button1, form.Button2, form.Button3, form.Potlacit}));
    for (QPushButton* b : {form.tlPokracuj, form.Button1, form.Button2, form.Button3})
        QCOMPARE(b->size(), QSize(135, 25));
    QCOMPARE(kv::test::unnamedControls(form), QStringList());
    QCOMPARE(form.Image1->size(), QSize(50, 50));
    QCOMPARE(form.Image2->size(), QSize(50, 50));
}

void TestErrorReport::crashLeavesAnEntryInTheLog() {
    QTemporaryDir dir;
    const QString exe = QCoreApplication::applicationFilePath();
    // The child looks for its map in its program folder, which is this temporary one, so the map
    // is copied there under its own name.
    QVERIFY(QFile::copy(programMapPath(), dir.filePath(QFileInfo(programMapPath()).fileName())));
    QProcess child;
    // In the sanitizer build AddressSanitizer's own handler would take the signal before the
    // program's; the child leaves it to the program.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    // Options already set are kept and the new one is appended after a colon, the separator
    // AddressSanitizer expects.
    env.insert(QStringLiteral("ASAN_OPTIONS"),
               asan.isEmpty() ? QStringLiteral("handle_segv=0") : asan + QStringLiteral(":handle_segv=0"));
    child.setProcessEnvironment(env);
    // The child is this same executable, so its map and the probe's names are the ones the test
    // already knows; main() below handles the switch.
    child.start(exe, {QStringLiteral("--crash"), dir.path()});
    QVERIFY(child.waitForFinished(30000));
    // The handler must write the entry and still let the signal end the process. A child that
    // survived the fault would return 0 and count as a normal exit.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // The child names its log after its own executable and puts it in the folder it was given.
    const QString log =
        kv::fromCp1250(readAll(dir.filePath(QFileInfo(exe).completeBaseName() + QStringLiteral(".ERR"))));
    QVERIFY2(log.startsWith(QStringLiteral("*****")), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("Popis          : Pád programu, signál 11 (SIGSEGV)\r\n")));
    QVERIFY(log.contains(QStringLiteral("Jednotka       : tests/errors/tst_errorreport.cpp\r\n")));
    QVERIFY(log.contains(QStringLiteral("Procedura      : probes::crashHere()\r\n")));
    QVERIFY(log.contains(QStringLiteral("Datum kompilace:  12.08.2004 12:15:20\r\n")));
}

// "--crash FOLDER": the child of the crash test, with FOLDER as its program folder.
int main(int argc, char** argv) {
    // Tested before a QApplication exists, so the child gets by with a QCoreApplication and needs
    // no display.
    if (argc == 3 && qstrcmp(argv[1], "--crash") == 0) {
        QCoreApplication app(argc, argv);
        // Must come before the scope, which looks for the map in the program folder as it starts.
        kv::setProgramFolder(QString::fromLocal8Bit(argv[2]));
        ErrorReportingScope scope;
        probes::crashHere();
        // Reached only if the store does not fault; the parent then sees a normal exit and the
        // test fails.
        return 0;
    }
    QApplication app(argc, argv);
    TestErrorReport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorreport.moc"
