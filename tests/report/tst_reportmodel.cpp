// Report definitions: units and paper sizes, printer and margin settings with their change events,
// the layout of bands on the surface, references that clear themselves, and definition files.
#include "tests/reportsupport/itemtable.h"
#include "tests/support/testpaths.h"

#include "report/model/datamemocontrol.h"
#include "report/model/datatextcontrol.h"
#include "report/model/gridband.h"
#include "report/model/labelcontrol.h"
#include "report/model/report.h"
#include "report/model/reportdefinition.h"
#include "report/model/reporterror.h"
#include "report/model/reportunits.h"
#include "report/model/shapecontrol.h"
#include "report/model/systemdatacontrol.h"
#include "report/pages/reportmetrics.h"

#include <QSignalSpy>
#include <QTest>

using namespace kv::report;

// Each slot builds its own Report, so no state passes from one test to the next and they can run
// in any order. Some tests set properties directly and read back sizes, signals or references; the
// others feed definition text through loadReportDefinition or parseReportDefinition and check the
// resulting bands and controls, or the ReportError. Where a slot has a twin ending in _data, Qt
// Test runs it once for each row of that table. Expected pixel values are written out as numbers
// wherever truncation matters, so a change in the order of adding and converting shows up here.
class TestReportModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Converting a sum differs from summing conversions: 30 mm is 113.38..., so 113, while three
    // times 10 mm would give 111. Layout code that adds millimetres first therefore lands on other
    // pixels than code that adds converted margins, and the band tests below depend on which of
    // the two is used.
    void conversionFactorsTruncate() {
        // 96 / 25.4 in single precision; millimetres become pixels by truncation, never rounding.
        const ReportMetrics metrics(96);
        QCOMPARE(metrics.pixelsPerMillimetre(), float(96 / 25.4));
        QCOMPARE(metrics.mmToPixels(10), 37); // 37.795...
        QCOMPARE(metrics.mmToPixels(20), 75); // 75.59..., not 2 x 37
        QCOMPARE(metrics.mmToPixels(30), 113);
        // Twice the factor for one millimetre, about 7.56 pixels at 96 dots per inch. It stays a
        // float, unlike the results of mmToPixels.
        QCOMPARE(metrics.gridStep(), float(96 / 12.7));
        // 120 / 25.4 = 4.724...: the factor follows the report's resolution, the surface does not.
        QCOMPARE(ReportMetrics(120).mmToPixels(10), 47);
        // The surface does not go through mmToPixels: 297 mm at 96 / 25.4 would truncate to 1122,
        // while 1121 is expected here. Turning the paper swaps the two results exactly.
        QCOMPARE(surfaceSize(210, 297), QSize(793, 1121));
        QCOMPARE(surfaceSize(297, 210), QSize(1121, 793));
    }

    // Sizes are in millimetres, portrait. The format travels as an int and is cast back to
    // PaperFormat in the test.
    void paperTable_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("A3") << int(A3) << 297 << 420;
        QTest::newRow("A4") << int(A4) << 210 << 297;
        QTest::newRow("A5") << int(A5) << 148 << 210;
        QTest::newRow("B4") << int(B4) << 250 << 354;
        QTest::newRow("B5 is 184 wide, not 182") << int(B5) << 184 << 257;
    }
    void paperTable() {
        QFETCH(int, size);
        QFETCH(int, width);
        QFETCH(int, height);
        Report report;
        // Start from another size so that setting the wanted one is a change.
        report.printer().setPaperSize(size == A3 ? A4 : A3);
        report.printer().setPaperSize(PaperFormat(size));
        QCOMPARE(report.printer().width(), width);
        QCOMPARE(report.printer().height(), height);
        // Landscape swaps the printer's millimetres, and the report's surface must follow without
        // a further call. For A5 the printer then gives 210 x 148, and the report is as wide as
        // surfaceSize(210, 148).
        report.printer().setOrientation(poLandscape);
        QCOMPARE(report.printer().width(), height);
        QCOMPARE(report.printer().height(), width);
        QCOMPARE(report.width(), surfaceSize(height, width).width());
        // Turning back must restore the first values, so the swap may not build up over repeated
        // changes.
        report.printer().setOrientation(poPortrait);
        QCOMPARE(report.printer().width(), width);
        QCOMPARE(report.height(), surfaceSize(width, height).height());
    }

    // The spies are not cleared between steps, so each count is a running total since the spy was
    // made.
    void settingsFireOnlyOnChange() {
        Report report;
        QSignalSpy printerSpy(&report.printer(), &PrinterSettings::onSizeChange);
        QSignalSpy reportSpy(&report, &Report::onSizeChange);
        // A4 portrait is what a new report already has, so neither call is a change and no signal
        // may come.
        report.printer().setPaperSize(A4);
        report.printer().setOrientation(poPortrait);
        QCOMPARE(printerSpy.count(), 0);
        QCOMPARE(report.width(), 793);
        // One change gives one signal from the printer settings and one from the report, which
        // passes it on; by then the report's surface already has its new size.
        report.printer().setOrientation(poLandscape);
        QCOMPARE(printerSpy.count(), 1);
        QCOMPARE(reportSpy.count(), 1);
        QCOMPARE(report.width(), 1121);
        QCOMPARE(report.height(), 793);

        QSignalSpy marginSpy(&report.margins(), &PageMargins::onSizeChange);
        // The left margin is 0 already. Column counts of 0 and -2 leave the count at 1, so they
        // too count as no change and stay silent.
        report.margins().setLeft(0);
        report.margins().setColumn(0);
        report.margins().setColumn(-2);
        QCOMPARE(marginSpy.count(), 0);
        QCOMPARE(report.margins().column(), 1);
        report.margins().setTop(5);
        // Margins reach the report by the same path as the printer settings: its total goes from 1
        // to 2.
        QCOMPARE(marginSpy.count(), 1);
        QCOMPARE(reportSpy.count(), 2);
    }

    // A width above the limit is stored as the limit and raises no error: 600 reads back as 512.
    void columnWidthOfTheFastPrinterIsCappedAt512Characters() {
        Report report;
        report.printer().setColWidth(600);
        QCOMPARE(report.printer().colWidth(), 512);
    }

    void bandsAreLaidOutOnTheSurface() {
        // Three columns 5 mm apart between 10 mm margins on A4 portrait: a body band is one column
        // wide, (793 - Trunc(30 x 3.7795)) div 3; page bands span the margins, 793 - 37 - 37.
        Report report(ReportMetrics(96));
        // The 30 mm taken off for a body band are both side margins and the two gaps between three
        // columns: 10 + 10 + 2 x 5. They are converted as one sum, 113 pixels, which leaves 680
        // div 3 = 226.
        report.margins().setLeft(10);
        report.margins().setRight(10);
        report.margins().setTop(10);
        report.margins().setColumn(3);
        report.margins().setColumnSpace(5);
        auto* header = new Band(&report, rbPageHeader);
        auto* detail = new Band(&report, rbDetail);
        auto* footer = new Band(&report, rbPageFooter);
        // Changing a height moves the bands below: the detail starts at 37 + 30 = 67. The footer
        // at 107 then follows from the detail's untouched height of 40.
        header->setHeight(30);
        QCOMPARE(detail->width(), 226);
        QCOMPARE(header->width(), 719);
        QCOMPARE(footer->width(), 719);
        QCOMPARE(header->left(), 37);
        QCOMPARE(header->top(), 37);
        QCOMPARE(detail->top(), 67);
        QCOMPARE(footer->top(), 107);
        // Changing the type alone lays the band out again: as a page header it spans the margins,
        // not one column.
        detail->setBandType(rbPageHeader);
        QCOMPARE(detail->width(), 719);
        // A deleted band takes itself out of the report's list, and the band below moves up to the
        // top margin at 37. The report must not keep a pointer to it.
        delete header;
        QCOMPARE(detail->top(), 37);
        QCOMPARE(report.bands().size(), std::size_t(2));

        // A band without a report has no surface to take its width from, so it keeps its own 150
        // pixels even when its height changes.
        Band loose;
        loose.setHeight(10);
        QCOMPARE(loose.width(), 150);

        // At 120 dots per inch the margins are 47 pixels: new metrics lay the bands out again.
        report.setMetrics(ReportMetrics(120));
        // The detail is a page header by now, so both margins come off separately. The surface is
        // still 793 wide, since its size does not depend on the metrics.
        QCOMPARE(detail->left(), 47);
        QCOMPARE(detail->width(), 793 - 47 - 47);
    }

    void referencesClearWhenTheirTargetGoes() {
        Report report;
        auto* band = new Band(&report, rbSubDetail);
        auto* header = new Band(&report, rbHeaderFooter);
        auto* gridBand = new GridBand(&report);
        // Held by unique_ptr so that both can be destroyed while the report and its bands are
        // still alive.
        auto source = std::make_unique<kv::store::DataSource>();
        auto grid = std::make_unique<StringGrid>();
        report.setDataSource(source.get());
        band->setDataSource(source.get());
        band->setHeaderBand(header);
        // One band serves as header and footer at once, so its single deletion has to clear two
        // references. The data source is likewise shared by the report and a band.
        band->setFooterBand(header);
        gridBand->setGrid(grid.get());
        source.reset();
        grid.reset();
        delete header;
        QCOMPARE(report.dataSource(), nullptr);
        QCOMPARE(band->dataSource(), nullptr);
        QCOMPARE(band->headerBand(), nullptr);
        QCOMPARE(band->footerBand(), nullptr);
        QCOMPARE(gridBand->grid(), nullptr);
    }

    void definitionFileReadsLikeTheLayoutTables() {
        // No records are needed: the test only checks that the controls and the report point at
        // this source.
        kv::report::test::ItemTable items(0);
        // The map ties the name used in the file to a live data source. The folder of the file
        // comes from the environment variable KV_REPORT_TEST_DATA.
        const auto report = loadReportDefinition(kv::test::pathFromEnvironment("KV_REPORT_TEST_DATA") +
                                                     QStringLiteral("/example.rep"),
                                                 {{QStringLiteral("DSPolozky"), &items.source()}});
        // Fixes the resolution, so the widths below do not depend on the metrics the report was
        // loaded with.
        report->setMetrics(ReportMetrics(96));
        QCOMPARE(report->objectName(), QStringLiteral("SeznamPolozek"));
        QCOMPARE(report->printer().title(), QStringLiteral("Seznam položek"));
        QCOMPARE(report->width(), 1121);
        QCOMPARE(report->margins().bottom(), 0);
        QCOMPARE(report->dataSource(), &items.source());
        QCOMPARE(report->bands().size(), std::size_t(6));

        Band* title = report->findBand(QStringLiteral("Nadpis"));
        QCOMPARE(title->bandType(), rbPageHeader);
        // 1121 - 37 - 37: a page band takes off each side margin as converted on its own. The
        // detail band below is a pixel narrower, 1121 - 75 = 1046, because there the 20 mm are
        // converted as one sum.
        QCOMPARE(title->width(), 1047);
        QCOMPARE(title->brush().color(), QColor(223, 223, 223));
        QVERIFY(title->frame().left() && title->frame().top() && title->frame().bottom() &&
                title->frame().right());
        auto* caption = dynamic_cast<LabelControl*>(title->findControl(QStringLiteral("Label1")));
        // Stops the test here when the control is absent or of another kind, before the lines
        // below use the pointer.
        QVERIFY(caption);
        QCOMPARE(caption->caption, QStringLiteral("SEZNAM POLOŽEK:"));
        QCOMPARE(caption->boundsRect(), QRect(1, 0, 1040, 35));
        QCOMPARE(caption->font.pixelSize(), 20);
        QCOMPARE(caption->alignment, taCenter);
        QCOMPARE(caption->layout, tlCenter);
        QVERIFY(caption->transparent && !caption->autoSize);
        auto* when = dynamic_cast<SystemDataControl*>(title->findControl(QStringLiteral("SysData1")));
        QCOMPARE(when->systemData, sdDateTime);
        QCOMPARE(when->font.pixelSize(), 11); // the report's font

        Band* detail = report->findBand(QStringLiteral("Detail"));
        QCOMPARE(detail->width(), 1046);
        auto* name = dynamic_cast<DataTextControl*>(detail->findControl(QStringLiteral("Text1")));
        QCOMPARE(name->link.dataSource.data(), &items.source());
        QCOMPARE(name->link.dataField, QStringLiteral("Nazev"));
        QVERIFY(name->font.bold());
        auto* shape = dynamic_cast<ShapeControl*>(detail->findControl(QStringLiteral("Shape1")));
        QCOMPARE(shape->shape, stCircle);
        QCOMPARE(shape->pen.width(), 2);
        QCOMPARE(shape->brush.color(), QColor(235, 235, 235));
        auto* memo = dynamic_cast<DataMemoControl*>(detail->findControl(QStringLiteral("Memo1")));
        QVERIFY(!memo->wordWrap);
        // A header band named before its definition is joined once the file is read.
        QCOMPARE(report->findBand(QStringLiteral("Souhrn"))->headerBand(),
                 report->findBand(QStringLiteral("Cara")));
    }

    // The message column holds only the part that must occur in the error, not all of it. Rows
    // with a line number fix the place reported, the others just the wording.
    void definitionErrorsNameTheLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString head = QStringLiteral("report R\nband B rbDetail 20\n");
        QTest::newRow("no report line")
            << QStringLiteral("band B rbDetail 20\n") << QStringLiteral("řádek 1");
        QTest::newRow("unknown band type") << QStringLiteral("report R\nband B rbBody 20\n")
                                           << QStringLiteral("řádek 2: neznámá hodnota BandType \"rbBody\"");
        // The test passes an empty map of data sources, so any source name is unknown here.
        QTest::newRow("unknown data source") << head + QStringLiteral("T datatext 0, 0, 10 x 10 DSNic.Pole\n")
                                             << QStringLiteral("neznámý zdroj dat \"DSNic\"");
        QTest::newRow("bad geometry")
            << head + QStringLiteral("L label 0, 0, 10 10 \"a\"\n") << QStringLiteral("řádek 3");
        QTest::newRow("unknown option") << head + QStringLiteral("L label 0, 0, 10 x 10 \"a\" blinking\n")
                                        << QStringLiteral("neznámá volba \"blinking\"");
        QTest::newRow("unclosed text")
            << head + QStringLiteral("L label 0, 0, 10 x 10 \"a\n") << QStringLiteral("neukončený text");
        // Band references are joined only after reading, since a band may be named before it is
        // defined. The error must still give the line of the reference, so that line has to be
        // remembered until then.
        QTest::newRow("unknown header band")
            << head + QStringLiteral("HeaderBand Nic\n") << QStringLiteral("řádek 3: neznámý pruh \"Nic\"");
        // Control names are unique within a band, and the second use is the one reported.
        QTest::newRow("two controls of one name")
            << head + QStringLiteral("L label 0, 0, 10 x 10 \"a\"\nL label 0, 0, 10 x 10 \"b\"\n")
            << QStringLiteral("řádek 4: prvek \"L\" už na pruhu je");
    }
    void definitionErrorsNameTheLine() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            // Parsing has to throw: returning normally runs into QFAIL. Only ReportError is
            // caught, so an exception of another type does not pass for the expected one.
            parseReportDefinition(text, {});
            QFAIL("no error");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    // Each option belongs to the kinds that have what it sets; on any other kind it is refused
    // like an unknown word, and a word given a value or a key given none is refused as well.
    void controlOptionsBelongToTheirKinds_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("accepted");
        // Each text is a kind, then a space and the kind's content. The test puts the geometry
        // between the two, so the first space must be the one after the kind.
        const QString label = QStringLiteral("label \"a\"");
        const QString memo = QStringLiteral("memo \"a\"");
        const QString datatext = QStringLiteral("datatext DSPolozky.Nazev");
        const QString datamemo = QStringLiteral("datamemo DSPolozky.Poznamka");
        const QString dataimage = QStringLiteral("dataimage DSPolozky.Nazev");
        const QString shape = QStringLiteral("shape");
        const QString sysdata = QStringLiteral("sysdata \"\"");
        const struct {
            const char* row;
            QString control;
            const char* option;
            bool accepted;
        } rows[] = {
            {"label aligned", label, "right", true},
            {"memo aligned by enum name", memo, "taCenter", true},
            {"label laid out", label, "bottom", true},
            {"memo has no layout", memo, "bottom", false},
            {"label wraps", label, "wordwrap", true},
            {"label has no nowordwrap", label, "nowordwrap", false},
            {"data memo unwraps", datamemo, "nowordwrap", true},
            {"data text transparent", datatext, "transparent", true},
            {"data text shrinks to its box", datatext, "shrink", true},
            {"memo does not shrink", memo, "shrink", false},
            {"memo is never transparent", memo, "transparent", false},
            {"data text coloured", datatext, "fontcolor=grey40", true},
            {"shape has no text colour", shape, "color=red", false},
            {"shape drawn with a pen", shape, "pen=2", true},
            {"label has no pen", label, "pen=2", false},
            {"shape's kind", shape, "stRoundRect", true},
            {"label has no shape kind", label, "stCircle", false},
            {"system data's kind", sysdata, "sdCurrentPage", true},
            {"label has no system data", label, "sdDate", false},
            {"data image stretched", dataimage, "stretch", true},
            {"label is not stretched", label, "stretch", false},
            {"word given a value", label, "right=1", false},
            {"key given no value", label, "color", false},
        };
        for (const auto& r : rows)
            QTest::newRow(r.row) << r.control << QString::fromLatin1(r.option) << r.accepted;
    }
    void controlOptionsBelongToTheirKinds() {
        QFETCH(QString, control);
        QFETCH(QString, option);
        QFETCH(bool, accepted);
        kv::report::test::ItemTable items(0);
        // A shape has no content, so this is -1. left(-1) then returns the whole text, and the
        // content is replaced by an empty string.
        const qsizetype kindEnd = control.indexOf(QLatin1Char(' '));
        // For the row "label aligned" the third line becomes: C label 0, 0, 10 x 10 "a" right. The
        // option comes last, after the content, and everything before it is valid.
        const QString text =
            QStringLiteral("report R\nband B rbDetail 20\nC %1 0, 0, 10 x 10 %2 %3\n")
                .arg(control.left(kindEnd), kindEnd < 0 ? QString() : control.mid(kindEnd + 1), option);
        try {
            parseReportDefinition(text, {{QStringLiteral("DSPolozky"), &items.source()}});
            // Reached only when parsing succeeded, so a row marked as refused fails here.
            QVERIFY2(accepted, "accepted an option of another kind");
        } catch (const ReportError& e) {
            QVERIFY2(!accepted, qPrintable(e.message()));
            // The refusal must be about the option. Without this check any other error, such as a
            // mistake in the assembled text, would pass as a correct refusal.
            QVERIFY2(e.message().contains(QStringLiteral("neznámá volba")), qPrintable(e.message()));
        }
    }

    // Two layers of escapes: C++ turns the doubled backslashes into single ones, and the parser
    // turns what is left into a line feed and a quote. The caption is then four characters: colon,
    // line feed, colon, quote. An escaped quote must not end the text, and a # after the report
    // name or the last option starts a comment that is not read as options.
    void definitionTextsKeepEscapesAndComments() {
        const auto report = parseReportDefinition(
            QStringLiteral("report R # the report\nband B rbSummary 100\n"
                           "L label 0, 0, 7 x 124 \":\\n:\\\"\" 12px bold wordwrap fixed # eight colons\n"),
            {});
        // The definition has a single band, so front() is band B.
        auto* label = dynamic_cast<LabelControl*>(report->bands().front()->findControl(QStringLiteral("L")));
        QCOMPARE(label->caption, QStringLiteral(":\n:\""));
        QVERIFY(label->wordWrap && label->font.bold());
    }
};

// Supplies main() and runs the slots. The class is declared in a .cpp file, so the moc output has
// to be included after it for its meta-object code to be built.
QTEST_MAIN(TestReportModel)
#include "tst_reportmodel.moc"
