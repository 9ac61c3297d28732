// The two lists as workbooks, read back by readers of their own as a clerk's spreadsheet would read
// them: openpyxl cell by cell with each cell's kind, and LibreOffice Calc converting the workbook to
// CSV. Every order and supplier is there with its Czech texts, dates as dates in the Czech form,
// flags as "Ano" or "Ne", and the memo lines down their column.
#include "tests/support/columnvalues.h"
#include "tests/support/testpaths.h"
#include "tools/render/sampledata.h"
#include "tools/render/sampledatabase.h"

#include "print/sestavy.h"
#include "report/outputs/workbookwriter.h"
#include "report/pages/reportmetrics.h"

#include "base/clock.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kv::report;

namespace {

// What `program` prints for `args`; fails the test when it cannot run.
QString run(const QString& program, const QStringList& args, int seconds = 60) {
    QProcess p;
    p.start(program, args);
    // The wait comes first, since the exit status and code count only once the process has ended.
    // A timeout, a crash and a non-zero code all end in a warning and an empty string, which the
    // callers notice by the cells or the file they then miss.
    if (!p.waitForFinished(seconds * 1000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The database and both reports are built once and shared by all tests. Reading a table moves its
// current row, so a test that needs the first order calls first() itself. The orders workbook is
// exported by two tests under one name in the shared folder.
class TestWorkbooks : public QObject {
    Q_OBJECT

    std::unique_ptr<kv::tools::SampleDatabase> db_;
    // Built over the data of db_, so it must go first. Being declared after db_ gives that order
    // even when cleanupTestCase does not run.
    std::unique_ptr<kv::print::TSestavy> sestavy_;
    QTemporaryDir out_;

    // The workbook of `layout` over the sample data, read by openpyxl.
    QStringList openpyxlCells(const QString& layout, QString* path = nullptr) {
        // Any name other than SeznamObjednavek selects the suppliers list.
        Report& report = layout == QLatin1String("SeznamObjednavek") ? *sestavy_->SeznamObjednavek
                                                                     : *sestavy_->SeznamDodavatelu;
        const QString file = out_.filePath(layout + QStringLiteral(".xlsx"));
        exportWorkbook(report, file);
        if (path)
            *path = file;
        // One line comes back per cell: address, kind, value, as in "R2C1 s SEZNAM DODAVATELŮ:".
        // Skipping empty parts drops the piece after the last line break and turns empty output
        // into an empty list, which the tests can check for.
        return run(kv::test::pathFromEnvironment("KV_READ_WORKBOOK"), {file})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void initTestCase() {
        // Fixed before any data is filled in, so whatever is taken from this clock is the same on
        // each run. The setting outlives the object, hence the clearFixed() in cleanupTestCase.
        kv::clock::setFixed(QDateTime(QDate(2026, 12, 11), QTime(9, 30)));
        db_ = std::make_unique<kv::tools::SampleDatabase>();
        kv::tools::fillFirm(db_->dm(), true);
        kv::tools::fillUsers(db_->dm());
        kv::tools::fillSuppliers(db_->dm(), 30);
        kv::tools::fillOrders(db_->dm(), 40);
        db_->dm().tabObory.first();
        sestavy_ = std::make_unique<kv::print::TSestavy>(db_->dm(), ReportMetrics(96));
    }
    void cleanupTestCase() {
        sestavy_.reset();
        db_.reset();
        kv::clock::clearFixed();
    }

    void ordersListHasEveryOrderWithItsKinds() {
        const QStringList cells = openpyxlCells(QStringLiteral("SeznamObjednavek"));
        QVERIFY(!cells.isEmpty());
        QVERIFY(cells.contains(QStringLiteral("R2C1 s SEZNAM OBJEDNÁVEK:")));
        QVERIFY(cells.contains(QStringLiteral("R3C1 s Číslo objednávky:")));
        kv::store::Table& orders = db_->dm().tabKalmorvaty;
        // Exactly one match: a lost order gives 0, a repeated one 2. The filter looks for a
        // substring, so this holds only while no order number is the beginning of another.
        for (const QString& number : kv::test::columnValues(orders, QStringLiteral("Cislo")))
            QVERIFY2(cells.filter(QStringLiteral(" s ") + number).size() == 1, qPrintable(number));
        // The first order's row under the titles: its supplier, dates as dates in the Czech form,
        // flags in Czech, the memo's lines running down below it.
        orders.first();
        const QString number = orders.fieldByName(QStringLiteral("Cislo")).asString();
        // Takes the row out of the address: "R4C1 s ..." is cut at the first C to "R4", then to
        // "4". constFirst() needs a match, which the loop above has already established for each
        // number.
        const int row = cells.filter(QStringLiteral(" s ") + number)
                            .constFirst()
                            .section(QLatin1Char('C'), 0, 0)
                            .mid(1)
                            .toInt();
        // Looks up a cell of this order by its column title and returns kind and value without the
        // address. The title is found in row 3, so the tests don't depend on column numbers. An
        // unknown title gives an empty string, and the comparison fails instead of the lookup
        // crashing.
        const auto under = [&](const QString& title) {
            // The title goes into the pattern unescaped, so it must hold no characters special to
            // regular expressions.
            const QString titleCell =
                cells.filter(QRegularExpression(QStringLiteral("^R3C\\d+ s %1$").arg(title))).value(0);
            const QString column = titleCell.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('C'), 1);
            // The space after the column number keeps C1 from matching C10 as well. Cutting only
            // at the first space leaves spaces inside the value alone.
            return cells.filter(QRegularExpression(QStringLiteral("^R%1C%2 ").arg(row).arg(column)))
                .value(0)
                .section(QLatin1Char(' '), 1);
        };
        const QDate issued = orders.fieldByName(QStringLiteral("Datum")).asDateTime().date();
        // The reader puts the cell's number format after a tab. Day and month have no leading
        // zeros: 5 March 2026 reads "d 5.3.2026\td.m.yyyy".
        QCOMPARE(
            under(QStringLiteral("Vystavena:")),
            QStringLiteral("d %1.%2.%3\td.m.yyyy").arg(issued.day()).arg(issued.month()).arg(issued.year()));
        QCOMPARE(under(QStringLiteral("Dodavatel:")),
                 QStringLiteral("s ") + orders.fieldByName(QStringLiteral("Dod_firma")).asString());
        QCOMPARE(under(QStringLiteral("Vyřízena:")),
                 orders.fieldByName(QStringLiteral("Vyrizena")).asBoolean() ? QStringLiteral("s Ano")
                                                                            : QStringLiteral("s Ne"));
        // The memo separates its lines with CR LF; the first stands in the order's own row and the
        // second one row below.
        const QStringList text =
            orders.fieldByName(QStringLiteral("Text")).asString().split(QStringLiteral("\r\n"));
        QCOMPARE(under(QStringLiteral("Ukázka textu objednávky:")), QStringLiteral("s ") + text.constFirst());
        // The memo text is escaped because it may hold pattern characters, and inserted last so
        // that a percent sign in it is not taken for a placeholder. The column is left open, but
        // just one cell of that row may match.
        QVERIFY(cells
                    .filter(QRegularExpression(QStringLiteral("^R%1C\\d+ s %2$")
                                                   .arg(row + 1)
                                                   .arg(QRegularExpression::escape(text.value(1)))))
                    .size() == 1);
    }

    void suppliersListHasEverySupplierUnderItsCategory() {
        const QStringList cells = openpyxlCells(QStringLiteral("SeznamDodavatelu"));
        QVERIFY(cells.contains(QStringLiteral("R2C1 s SEZNAM DODAVATELŮ:")));
        // Each supplier must appear in one cell only, while a category below needs at least one
        // match.
        for (const QString& name : kv::test::columnValues(db_->dm().tabDodavatele, QStringLiteral("Nazev")))
            QVERIFY2(cells.filter(QStringLiteral(" s ") + name).size() == 1, qPrintable(name));
        for (const QString& category : kv::test::columnValues(db_->dm().tabObory, QStringLiteral("Obor")))
            QVERIFY2(!cells.filter(QStringLiteral(" s ") + category).isEmpty(), qPrintable(category));
    }

    void libreOfficeReadsTheSameCells() {
        QString path;
        const QStringList cells = openpyxlCells(QStringLiteral("SeznamObjednavek"), &path);
        QTemporaryDir profile;
        // 44 a comma, 34 quotes, 76 UTF-8.
        run(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
             QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
             QStringLiteral("--outdir"), out_.path(), path},
            180);
        // The converter names its output after the workbook, with the extension changed. The
        // result of run() is not looked at, so a failed conversion shows up here as a file that
        // cannot be opened.
        QFile csv(out_.filePath(QStringLiteral("SeznamObjednavek.csv")));
        QVERIFY2(csv.open(QIODevice::ReadOnly), "LibreOffice wrote no CSV");
        const QString text = QString::fromUtf8(csv.readAll());
        for (const QString& number : kv::test::columnValues(db_->dm().tabKalmorvaty, QStringLiteral("Cislo")))
            QVERIFY2(text.contains(number), qPrintable(number));
        // The accented letter also shows that the text survived the trip through UTF-8.
        QVERIFY(text.contains(QStringLiteral("SEZNAM OBJEDNÁVEK:")));
        // Dates come out in the Czech form the cells carry.
        kv::store::Table& orders = db_->dm().tabKalmorvaty;
        orders.first();
        const QDate issued = orders.fieldByName(QStringLiteral("Datum")).asDateTime().date();
        // The commas on both sides demand a whole, unquoted field: 1.3.2026 must not be found
        // inside 11.3.2026. The date column therefore cannot be the first or last of its row.
        QVERIFY(text.contains(
            QStringLiteral(",%1.%2.%3,").arg(issued.day()).arg(issued.month()).arg(issued.year())));
        QVERIFY(!cells.isEmpty());
    }
};

QTEST_MAIN(TestWorkbooks)
#include "tst_workbooks.moc"
