// The new order window: showing it, the pick buttons with their windows' places and the fields they
// copy, the six checks with their follow-ups, the line limit as the form prints, Escape, the
// supplier's telephone and e-mail from the supplier picked, the whole road from the main window's
// button to the preview and the stored record, the held number after a failed save, and closing.
// The code-list windows are the program's own, made as at start-up.
#include "ordersdatabase.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/mailclientstandin.h"
#include "tests/support/poppler.h"

#include "app/formobj.h"
#include "codelists/codelistwindows.h"
#include "orders/formnovaobj.h"
#include "orders/neworder.h"
#include "orders/orderswindows.h"
#include "orders/textlinelimit.h"
#include "print/formnahledtisku.h"
#include "print/ordertextbox.h"
#include "print/printwindows.h"
#include "print/sestavy.h"
#include "tools/render/sampledata.h"

#include "base/clock.h"
#include "data/ordernumber.h"
#include "ui/appwindows.h"
#include "ui/scripteddialogs.h"

#include <QTemporaryDir>
#include <QTest>
#include <map>

using namespace kv;
using namespace kv::orders;

namespace {

// The dates the tests expect all follow from this moment: 9 December plus the default lead time of
// 14 days gives 23 December, plus ten days gives 19 December. Its year and month also match the
// 2026/12 in the stored order number, so the next number carries on with 00042.
const QDateTime kNow(QDate(2026, 12, 9), QTime(10, 30));
const QString kCategory = QStringLiteral("Stavební materiál");

// Holds what differs between the test suppliers. Address, contact person, e-mail and postcode are
// the same for both and come from addSupplier.
struct Supplier {
    QString nazev, telefon, gsm, fax;
};
// The two records take different ways through the telephone fallback: the first has a telephone
// with blanks around it, to be trimmed to "495 123 456", the second has a telephone of blanks and
// no GSM, which leaves the fax. Tests refer to them by index, so their order matters.
const Supplier kSuppliers[] = {
    {QStringLiteral("Stavebniny Čížek s.r.o."), QStringLiteral(" 495 123 456 "),
     QStringLiteral("777 111 222"), QStringLiteral("495 123 457")},
    {QStringLiteral("Pila Dvořák"), QStringLiteral("  "), QString(), QStringLiteral("466 999 000")},
};

void addSupplier(data::TDM& dm, const Supplier& s) {
    store::Table& t = dm.tabDodavatele;
    t.append();
    // Both suppliers get the same e-mail, so a test that must tell which supplier was used has to
    // look at the telephone. The postcode "500 02" has six characters with its blank, which the
    // tests on copying and storing rely on.
    const std::pair<const char*, QString> values[] = {{"Nazev", s.nazev},
                                                      {"Obor", kCategory},
                                                      {"Zastupce", QStringLiteral("Petr Čížek")},
                                                      {"Ulice", QStringLiteral("Žižkova 12")},
                                                      {"Obec", QStringLiteral("Hradec Králové")},
                                                      {"PSC", QStringLiteral("500 02")},
                                                      {"Telefon", s.telefon},
                                                      {"GSM", s.gsm},
                                                      {"Fax", s.fax},
                                                      {"Email", QStringLiteral("obchod@cizek.cz")}};
    for (const auto& [field, value] : values)
        t.fieldByName(QLatin1String(field)).setAsString(value);
    t.post();
}

} // namespace

// Each test function, and each row of its data, runs between init and cleanup with new windows and
// a new script of dialogs, while the database and the clock last for a whole run of the class.
// Modal windows do not wait for a user: the hook set in init notes where a window stands, runs the
// action kept in onShown_ under its name and returns. A test therefore prepares its actions first,
// clicks, and can check the outcome as soon as the click returns.
class TestNewOrder : public QObject {
    Q_OBJECT
    std::unique_ptr<test::OrdersDatabase> db_;
    // Must be in place before the new order window is shown, because showing fills both dates from
    // the clock.
    std::unique_ptr<clock::FixedClock> clock_;
    // Records the calls and gives the answers queued in messageAnswers. A question with no answer
    // queued is taken as agreed to, so the tests that save an order queue nothing and those that
    // refuse push a No first.
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    // A plain pointer to the window registered in init. It dangles once the registered windows are
    // cleared, which is why cleanup sets it back to null.
    TFormNovaObj* window_ = nullptr;
    // Lives as long as the test object, so a file put there is still present after the preview has
    // closed. QTemporaryDir removes the folder when it is destroyed.
    QTemporaryDir mailFolder_;
    // What a modal showing of each window does, by its instance name (the user moving its cursor).
    std::map<QString, std::function<void(QDialog&)>> onShown_;
    QStringList shown_; // "FormPlatba at 300,70" for every modal showing

    // The styles of the messages shown, in order.
    QList<ui::MsgStyle> messageStyles() const {
        QList<ui::MsgStyle> out;
        // The list of calls also holds other kinds than messages, so these are skipped; otherwise
        // the styles would not line up with the texts from messages().
        for (const ui::RecordedCall& c : dialogs_->calls)
            if (c.kind == QLatin1String("message"))
                out << c.style;
        return out;
    }

    data::TDM& dm() { return db_->dm(); }
    // Opens the System table afresh through a second station instead of reading dm()'s own table,
    // so a check sees the number as another workstation would find it in the database.
    QString storedNumber() {
        auto station = db_->otherStation();
        return station->openTable(QStringLiteral("System"))
            ->fieldByName(QStringLiteral("PosledniObj"))
            .asString();
    }
    // Writes the lead time together with the number. As init calls this with the default of 14, a
    // test that stored ten days or an empty lead time does not pass its setting on to the next.
    void setStoredNumber(const QString& number, int leadTime = 14) {
        dm().tabSystem.edit();
        dm().tabSystem.fieldByName(QStringLiteral("PosledniObj")).setAsString(number);
        dm().tabSystem.fieldByName(QStringLiteral("Std_dod_lhuta")).setAsInteger(leadTime);
        dm().tabSystem.post();
    }
    // Everything filled in as the clerk would, through the pick buttons.
    void fillIn() {
        // The actions stay in onShown_ after fillIn returns. A later click on the same pick button
        // repeats the choice made here unless the test replaces the action or clears the map.
        onShown_[QStringLiteral("FormPlatba")] = [&](QDialog&) {
            dm().tabPlatba.locate(QStringLiteral("Platba"), QStringLiteral("Dobírkou"));
        };
        onShown_[QStringLiteral("FormDoprava")] = [&](QDialog&) {
            dm().tabDoprava.locate(QStringLiteral("Doprava"), QStringLiteral("PPL"));
        };
        onShown_[QStringLiteral("FormUzivatele")] = [&](QDialog&) {
            dm().tabUzivatele.locate(QStringLiteral("Inicialy"), QStringLiteral("JH"));
        };
        onShown_[QStringLiteral("FormDodavatele")] = [&](QDialog&) {
            dm().tabDodavatele.locate(QStringLiteral("Nazev"), kSuppliers[0].nazev);
        };
        // Every click opens its window, runs the action above and copies the record before it
        // returns, so all boxes are filled when the loop ends. The user picked here brings the
        // initials JH, which is why the orders saved in later tests end in /JH.
        for (QPushButton* b : {window_->tlVybZpPlatby, window_->tlVybDopravu, window_->tlVybObjednal,
                               window_->tlVybDodavatele})
            b->click();
        window_->edTextObj->setPlainText(
            QStringLiteral("1. Cement portlandský - 20 ks\n2. Písek praný - 2 t"));
    }

private Q_SLOTS:
    // Runs once for each pass over a database engine, not once per program, so what is built here
    // has to be dropped again in cleanupTestCase. The suppliers and users added here stay for all
    // tests of the pass.
    void initTestCase() {
        clock_ = std::make_unique<clock::FixedClock>(kNow);
        db_ = std::make_unique<test::OrdersDatabase>(test::currentEngine());
        tools::fillFirm(dm(), false);
        tools::fillUsers(dm());
        tools::addCategory(dm(), kCategory);
        dm().tabObory.locate(QStringLiteral("Obor"), kCategory);
        for (const Supplier& s : kSuppliers)
            addSupplier(dm(), s);
    }
    void init() {
        // Orders and the number are put back before every row. The first order saved in a test is
        // therefore 2026/12/00042 whatever ran earlier.
        db_->clearOrders();
        setStoredNumber(QStringLiteral("2026/12/00041/ZK"));
        // Gives the suppliers' cursor a known start, since earlier tests leave it on the record
        // they located.
        dm().tabDodavatele.first();
        ui::AppWindows& w = ui::appWindows();
        // The windows are made anew for each row, so neither typed text nor a number held after a
        // failed save can pass from one test to another. They are registered under their class
        // names, with the T, while onShown_ uses the instance names without it.
        w.add(QStringLiteral("TFormDoprava"), codelists::createFormDoprava());
        w.add(QStringLiteral("TFormPlatba"), codelists::createFormPlatba());
        w.add(QStringLiteral("TFormUzivatele"), codelists::createFormUzivatele());
        w.add(QStringLiteral("TFormDodavatele"), codelists::createFormDodavatele());
        w.add(QStringLiteral("TFormNovaObj"), createNewOrder());
        w.add(QStringLiteral("TFormNahledTisku"), print::createPrintPreview());
        w.add(QStringLiteral("TSestavy"), print::createReportContainer());
        window_ = w.find<TFormNovaObj>(QStringLiteral("TFormNovaObj"));
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        shown_.clear();
        onShown_.clear();
        // Stands in for running a modal dialog. It is called while the program waits for the
        // window, and it nests: an action may click a button that opens the next modal window,
        // which comes through here again.
        dialogs_->onModal = [this](QDialog& d) {
            // The place is noted before the window is shown, so it is the one the program chose.
            // With the new order window at 10,20 the payment window gives "FormPlatba at 300,80".
            shown_ << QStringLiteral("%1 at %2,%3").arg(d.objectName()).arg(d.x()).arg(d.y());
            // The window is really shown before its action runs. This matters for the new order
            // window, which empties itself on showing: anything filled in earlier would be lost,
            // so its action does the filling.
            d.show();
            if (auto it = onShown_.find(d.objectName()); it != onShown_.end())
                it->second(d);
            d.hide();
            // 0 equals QDialog::Rejected. The pick tests pass with it, so the copying depends on
            // the table's current record and not on the pick window having been accepted.
            return 0;
        };
        // The expected places of the pick windows are counted from this position, unless a test
        // moves the window.
        window_->move(10, 20);
        window_->show();
    }
    // QTest also calls this after a failed test, so the next row starts without windows or
    // scripted answers left over.
    void cleanup() {
        dialogs_.reset();
        ui::appWindows().clear();
        window_ = nullptr;
    }
    // Undoes initTestCase in reverse order, the database first and then the clock, so that the
    // next engine's pass can build both again.
    void cleanupTestCase() {
        db_.reset();
        clock_.reset();
    }

    void everyControlHasANameAScreenReaderReads() {
        // Compares with an empty list instead of testing for emptiness, so a failure prints the
        // controls that lack a name.
        QCOMPARE(test::unnamedControls(*window_), QStringList());
    }

    void showingStartsEmptyWithTodayAndTheLeadTime_data() {
        QTest::addColumn<QVariant>("leadTime"); // invalid: the settings table is closed
        QTest::addColumn<QDate>("due");
        // The variant tells three cases apart: 10 is stored and gives 9 + 10 = 19 December, an
        // empty string is a valid variant and is stored as an empty lead time, and a variant
        // without a value makes the test close the table.
        QTest::newRow("ten days") << QVariant(10) << QDate(2026, 12, 19);
        QTest::newRow("no lead time: today") << QVariant(QString()) << QDate(2026, 12, 9);
        QTest::newRow("settings unreadable: two weeks") << QVariant() << QDate(2026, 12, 23);
    }
    void showingStartsEmptyWithTodayAndTheLeadTime() {
        QFETCH(QVariant, leadTime);
        QFETCH(QDate, due);
        store::Table& settings = dm().tabSystem;
        // The window is already visible after init, and showing a visible window does nothing. It
        // has to be hidden first so that the show below runs the resetting being tested.
        window_->hide();
        window_->edObjednal->setText(QStringLiteral("left from last time"));
        window_->edTextObj->setPlainText(QStringLiteral("left from last time"));
        // Leaves the window on the text page, so the check for the first page proves that showing
        // turned it back.
        window_->PageControl1->setCurrentWidget(window_->tabTextObj);
        if (leadTime.isValid()) {
            settings.edit();
            settings.fieldByName(QStringLiteral("Std_dod_lhuta")).setAsString(leadTime.toString());
            settings.post();
        } else {
            settings.close();
        }
        window_->show();
        // Reopened before the first check, because a failing QCOMPARE leaves the function at once
        // and the closed table would then break setStoredNumber in the next init.
        if (!settings.isOpen())
            settings.open();
        QCOMPARE(window_->edDatVytvoreni->date(), QDate(2026, 12, 9));
        // Neither date can be set before today, but delivery today stays possible, as the row
        // without a lead time needs.
        QCOMPARE(window_->edDatVytvoreni->minimumDate(), QDate(2026, 12, 9));
        QCOMPARE(window_->edDodani->date(), due);
        QCOMPARE(window_->edDodani->minimumDate(), QDate(2026, 12, 9));
        QCOMPARE(window_->edObjednal->text(), QString());
        QCOMPARE(window_->edTextObj->toPlainText(), QString());
        QCOMPARE(window_->PageControl1->currentWidget(), window_->tabParametry);
        // The label counts the lines still free, so an empty text shows the full limit.
        QCOMPARE(window_->labZbRadek->text(), QStringLiteral("26"));
    }

    void pickButtonsOpenTheirWindowsBesideAndCopyTheCurrentRecord_data() {
        QTest::addColumn<QPoint>("at"); // where the new order window stands
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");      // the record the user moves to
        QTest::addColumn<QStringList>("copied"); // edit=text
        // The offscreen screen is 800 x 800; the windows' sizes are their own.
        QTest::newRow("payment: +290,+60")
            << QPoint(10, 20) << "tlVybZpPlatby"
            << "FormPlatba at 300,80"
            << "Platba"
            << "Platba"
            << "Hotově při převzetí" << QStringList{"edZpPlatby=Hotově při převzetí"};
        QTest::newRow("transport: +290,+95") << QPoint(10, 20) << "tlVybDopravu"
                                             << "FormDoprava at 300,115"
                                             << "Doprava"
                                             << "Doprava"
                                             << "Vlastní odvoz" << QStringList{"edDoprava=Vlastní odvoz"};
        QTest::newRow("user with a title: +40,+150")
            << QPoint(10, 20) << "tlVybObjednal"
            << "FormUzivatele at 50,170"
            << "Uzivatele"
            << "Inicialy"
            << "JH"
            << QStringList{"edObjednal=Ing. Jaroslav Horák", "edFunkce=jednatel", "edTelefon=466 612 341",
                           "edEmail=horak@shorak.cz", "edInicialy=JH"};
        // The name has to start without a blank when the title is empty. Only the boxes listed in
        // the last column are compared.
        QTest::newRow("user without a title")
            << QPoint(10, 20) << "tlVybObjednal"
            << "FormUzivatele at 50,170"
            << "Uzivatele"
            << "Inicialy"
            << "ZK" << QStringList{"edObjednal=Zdeňka Kratochvílová", "edInicialy=ZK"};
        QTest::newRow("supplier: +40,+270")
            << QPoint(10, 20) << "tlVybDodavatele"
            << "FormDodavatele at 50,290"
            << "Dodavatele"
            << "Nazev"
            << "Stavebniny Čížek s.r.o." << QStringList{"edDodavatel=Stavebniny Čížek s.r.o."};
        // 692 x 416 from 240,570 would pass the right edge and the bottom: flush right, and ending
        // 30 pixels above the bottom. The supplier's postcode of 6 characters is copied whole: its
        // box limits typing to 5, not what the program puts in.
        QTest::newRow("supplier, kept on the screen")
            << QPoint(200, 300) << "tlVybDodavatele"
            << "FormDodavatele at 108,354"
            << "Dodavatele"
            << "Nazev"
            << "Pila Dvořák"
            << QStringList{"edDodavatel=Pila Dvořák", "edKontakt=Petr Čížek", "edUliceCP=Žižkova 12",
                           "edObec=Hradec Králové", "edPSC=500 02"};
    }
    void pickButtonsOpenTheirWindowsBesideAndCopyTheCurrentRecord() {
        QFETCH(QPoint, at);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, copied);
        window_->move(at);
        // The first word of the expected text, such as "FormPlatba" from "FormPlatba at 300,80",
        // is the key under which the modal hook looks for the action.
        onShown_[shown.section(QLatin1Char(' '), 0, 0)] = [&](QDialog&) {
            const std::map<QString, store::Table*> tables{
                {QStringLiteral("Platba"), &dm().tabPlatba},
                {QStringLiteral("Doprava"), &dm().tabDoprava},
                {QStringLiteral("Uzivatele"), &dm().tabUzivatele},
                {QStringLiteral("Dodavatele"), &dm().tabDodavatele}};
            // Inside the lambda a failing QVERIFY returns from the lambda alone. The failure is
            // still recorded, but the test goes on to its other checks.
            QVERIFY(tables.at(table)->locate(field, value));
        };
        // Buttons and edits are found by object name, so the names in the data rows have to equal
        // the names set on the controls.
        window_->findChild<QPushButton*>(button)->click();
        // Comparing the whole list also proves that exactly one window opened. In the row kept on
        // the screen, 240 + 692 = 932 and 570 + 416 = 986 both pass 800, which leaves 800 - 692 =
        // 108 and 800 - 30 - 416 = 354.
        QCOMPARE(shown_, QStringList{shown});
        for (const QString& c : copied)
            QCOMPARE(window_->findChild<controls::TProLabelEdit*>(c.section(QLatin1Char('='), 0, 0))->text(),
                     c.section(QLatin1Char('='), 1));
    }

    // A date picker takes a Tab for each of its day, month and year before passing it on.
    void tabWalksTheEntriesInOrderPastThePickButtons() {
        // The focus widget belongs to the active window; without this call focusWidget() could
        // return null and the loop would have nothing to send its keys to.
        QApplication::setActiveWindow(window_);
        window_->edDatVytvoreni->setFocus();
        QStringList walked;
        // Two date pickers at three Tabs each and fourteen other controls make 20 presses for the
        // 16 names. The limit of 40 ends the loop if the focus gets stuck or goes round in a
        // smaller circle.
        for (int i = 0; i < 40 && walked.size() < 16; ++i) {
            QWidget* w = QApplication::focusWidget();
            // The focus may sit on a box inside a date picker or inside a labelled edit, where
            // that box is named "edit". The parent carries the name to compare.
            QWidget* control =
                qobject_cast<QDateEdit*>(w->parentWidget()) || w->objectName() == QLatin1String("edit")
                    ? w->parentWidget()
                    : w;
            // A date picker keeps the focus for several Tabs, so a name is noted when it differs
            // from the last one.
            if (walked.isEmpty() || walked.last() != control->objectName())
                walked << control->objectName();
            QTest::keyClick(w, Qt::Key_Tab);
        }
        // The pick buttons are missing from this list on purpose: a button that took the focus
        // would appear between two edits and fail the comparison.
        QCOMPARE(walked, (QStringList{"edDatVytvoreni", "edDodani", "edZpPlatby", "edDoprava", "edObjednal",
                                      "edFunkce", "edTelefon", "edEmail", "edInicialy", "edDodavatel",
                                      "edKontakt", "edUliceCP", "edObec", "edPSC", "tlHotovo", "tlZavrit"}));
    }

    void ordererNameJoinsTheThreeParts_data() {
        QTest::addColumn<QString>("titul");
        QTest::addColumn<QString>("jmeno");
        QTest::addColumn<QString>("name");
        QTest::newRow("all three") << "Ing."
                                   << "Jan"
                                   << "Ing. Jan Novák";
        QTest::newRow("no title: no leading blank") << ""
                                                    << "Jan"
                                                    << "Jan Novák";
        // The blank after the title depends on the title, the one before the surname does not
        // depend on the first name. "Ing." plus a blank, an empty first name, a blank and the
        // surname give two blanks in a row.
        QTest::newRow("no first name: two blanks") << "Ing."
                                                   << ""
                                                   << "Ing.  Novák";
    }
    void ordererNameJoinsTheThreeParts() {
        QFETCH(QString, titul);
        QFETCH(QString, jmeno);
        QFETCH(QString, name);
        QCOMPARE(ordererName(titul, jmeno, QStringLiteral("Novák")), name);
    }

    // A number of blanks counts as missing, and the number chosen is trimmed: "  " passes on to
    // the GSM, and " 496 2" comes back as "496 2". With all three blank the result is empty.
    void supplierTelephoneFallsBackToGsmThenFax_data() {
        QTest::addColumn<QStringList>("phones"); // Telefon, GSM, Fax
        QTest::addColumn<QString>("stored");
        QTest::newRow("telephone, trimmed") << QStringList{" 495 1 ", "777", "496"} << "495 1";
        QTest::newRow("blank telephone: GSM") << QStringList{"  ", "777 1", "496"} << "777 1";
        QTest::newRow("only a fax") << QStringList{"", "", " 496 2"} << "496 2";
        QTest::newRow("none") << QStringList{"", " ", ""} << "";
    }
    void supplierTelephoneFallsBackToGsmThenFax() {
        QFETCH(QStringList, phones);
        QFETCH(QString, stored);
        QCOMPARE(supplierPhone(phones[0], phones[1], phones[2]), stored);
    }

    void eachCheckShowsItsMessageAndItsFollowUp_data() {
        // The follow-up column has three forms that the test tells apart by their start: "focus"
        // with an edit, "page" with a tab, or the bare name of the window that should open.
        QTest::addColumn<QString>("emptied"); // the entry left empty (blanks only)
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("followUp"); // the window opened, or where the focus goes
        QTest::newRow("payment") << "edZpPlatby"
                                 << "Není vybrán, nebo zadán způsob platby!"
                                 << "FormPlatba";
        QTest::newRow("transport") << "edDoprava"
                                   << "Není zadán, nebo vybrán typ dopravy!"
                                   << "FormDoprava";
        QTest::newRow("orderer") << "edObjednal"
                                 << "Není vybrán, nebo zadán objednatel!"
                                 << "FormUzivatele";
        QTest::newRow("initials of blanks")
            << "edInicialy"
            << "Nejsou zadány iniciály objednatele nutné pro generaci čísla objednávky!"
            << "focus edInicialy";
        QTest::newRow("supplier") << "edDodavatel"
                                  << "Není vybrán, nebo zadán dodavatel!"
                                  << "FormDodavatele";
        QTest::newRow("text") << "edTextObj"
                              << "Text objednávky je prázdný!"
                              << "page tabTextObj";
    }
    void eachCheckShowsItsMessageAndItsFollowUp() {
        QFETCH(QString, emptied);
        QFETCH(QString, message);
        QFETCH(QString, followUp);
        // Everything is filled in first, so the one entry blanked below is the sole reason for a
        // refusal and the checks before it in the order pass.
        fillIn();
        // The order text is a text area and not a labelled edit, so it cannot be found and set
        // like the others. Two blanks are used because an entry of blanks has to count as empty.
        if (emptied == QLatin1String("edTextObj"))
            window_->edTextObj->setPlainText(QStringLiteral("  "));
        else
            window_->findChild<controls::TProLabelEdit*>(emptied)->setText(QStringLiteral("  "));
        // Starts on the first page; otherwise the row for the text could pass without the window
        // turning to the text page.
        window_->PageControl1->setCurrentWidget(window_->tabParametry);
        onShown_.clear(); // the follow-up's window is only looked at
        // fillIn has already opened four pick windows. Their showings and the recorded calls are
        // dropped, so what follows comes from the finish button alone.
        shown_.clear();
        dialogs_->calls.clear();
        window_->tlHotovo->click();
        // A single message also shows that the question before saving was not reached: the checks
        // come ahead of it.
        QCOMPARE(dialogs_->messages(), QStringList{message});
        QCOMPARE(messageStyles(), QList<ui::MsgStyle>{ui::MsgStyle::Error});
        if (followUp.startsWith(QLatin1String("focus")))
            QCOMPARE(window_->focusWidget(), window_->edInicialy->editBox());
        else if (followUp.startsWith(QLatin1String("page")))
            QCOMPARE(window_->PageControl1->currentWidget(), window_->tabTextObj);
        else
            QCOMPARE(shown_.size() == 1 ? shown_[0].section(QLatin1Char(' '), 0, 0)
                                        : shown_.join(QLatin1Char(';')),
                     followUp);
        // A refused order must not use up a number, so the stored one is still 00041.
        QCOMPARE(storedNumber(), QStringLiteral("2026/12/00041/ZK"));
    }

    void refusedEditsGoBackToTheTextBefore_data() {
        // The line counts are given and not derived from the texts, because the function takes
        // printed lines. One row goes from 2 to 4 lines by a single letter, as a paragraph that
        // wraps might.
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("beforeLines");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("afterLines");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("from"); // -1: the edit is kept
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("back");
        // One character outside the basic plane, stored by QString as the two units D83D DE00. The
        // last two rows replace it with characters that share one of these halves.
        const QString smile = QString::fromUtf16(u"\U0001F600");
        QTest::newRow("within the limit") << "a\nb" << 2 << "a\nb\n" << 2 << 4 << -1 << 0 << "";
        QTest::newRow("up to the limit") << "a\nb" << 2 << "a\nb\nc" << 3 << 5 << -1 << 0 << "";
        // The added part is the break and the letter, "\nd", so two characters from position 5 are
        // taken out and nothing is put back.
        QTest::newRow("a line past it at the end") << "a\nb\nc" << 3 << "a\nb\nc\nd" << 4 << 7 << 5 << 2 << "";
        QTest::newRow("a line break in the middle") << "ab\ncd\nef" << 3 << "a\nb\ncd\nef" << 4 << 2 << 1 << 1 << "";
        // The two breaks look alike, so comparing the texts alone cannot tell which is new. The
        // cursor at 3 points to the one just before it, at position 2.
        QTest::newRow("a line break after a line break") << "a\nb\nc" << 3 << "a\n\nb\nc" << 4 << 3 << 2 << 1
                                                         << "";
        // "ab\n" at the start and "\nef" at the end are common to both texts. The five characters
        // between them, "x\ny\nz", give way to the selected "cd" that the paste replaced.
        QTest::newRow("a paste over a selection") << "ab\ncd\nef" << 3 << "ab\nx\ny\nz\nef" << 5 << 8 << 3 << 5
                                                  << "cd";
        QTest::newRow("repeated letters: where the cursor is") << "aa\nb" << 2 << "aaa\nb" << 4 << 3 << 2 << 1
                                                               << "";
        // A text already over the limit, here 4 lines against 3, can still be edited as long as it
        // does not get longer: 4 to 3 and 4 to 4 are kept, 4 to 5 is refused.
        QTest::newRow("a longer stored text may shrink") << "a\nb\nc\nd" << 4 << "a\nb\nc" << 3 << 5 << -1 << 0
                                                         << "";
        QTest::newRow("or change within its lines") << "a\nb\nc\nd" << 4 << "a\nbx\nc\nd" << 4 << 4 << -1 << 0
                                                    << "";
        QTest::newRow("but not grow") << "a\nb\nc\nd" << 4 << "a\nb\nc\nd\n" << 5 << 8 << 7 << 1 << "";
        // U+1F601 is D83D DE01, so the first unit is the same in both texts. Counting it as
        // unchanged would split the pair, so the replacement starts at 0 and covers all three
        // units.
        QTest::newRow("a pair of surrogates stays whole at the start")
            << smile << 1 << QString::fromUtf16(u"\U0001F601x") << 4 << 3 << 0 << 3 << smile;
        // U+10600 is D801 DE00, which shares the second unit with the character before the edit.
        // The common end must not begin in the middle of a pair either, so again all three units
        // are replaced.
        QTest::newRow("and at the end") << smile << 1 << QString::fromUtf16(u"x\U00010600") << 4 << 0 << 0 << 3
                                        << smile;
    }
    void refusedEditsGoBackToTheTextBefore() {
        QFETCH(QString, before);
        QFETCH(int, beforeLines);
        QFETCH(QString, after);
        QFETCH(int, afterLines);
        QFETCH(int, cursor);
        QFETCH(int, from);
        QFETCH(int, length);
        QFETCH(QString, back);
        // The limit for all rows is 3. An edit is refused when its line count is over the limit
        // and also higher than before it; the result then tells what to replace in the new text.
        const std::optional<TextSplice> splice = refusedEdit(before, beforeLines, after, afterLines, cursor, 3);
        if (from < 0) {
            QVERIFY(!splice);
            return;
        }
        // Has to come before the comparison, which reads the value out of the optional.
        QVERIFY(splice);
        QCOMPARE(*splice, (TextSplice{from, length, back}));
        // Checks the purpose of the splice apart from its exact numbers: applied to the edited
        // text, it must give back the text before the edit, whatever the row expects.
        QCOMPARE(QString(after).replace(from, length, back), before);
    }

    // At the limit a key that would open one more line is refused alone: the text stays as it was,
    // the keys after it land where the cursor is, and nothing is cut from the text's end.
    void keysPastTheLimitAreRefusedOneByOne() {
        window_->show();
        QStringList lines;
        // Fills the text exactly to the limit with lines too short to wrap, so each counts as one
        // and the label must read 0.
        for (int i = 1; i <= kMaxTextLines; ++i)
            lines << QStringLiteral("řádek %1").arg(i);
        window_->edTextObj->insertPlainText(lines.join(QLatin1Char('\n')));
        QCOMPARE(window_->labZbRadek->text(), QStringLiteral("0"));
        QTest::keyClick(window_->edTextObj, Qt::Key_Return);
        // The blank and the word must join the last line. If the refused Return had moved the
        // cursor or cut from the end, they would land elsewhere or a line would be missing.
        QTest::keyClicks(window_->edTextObj, QStringLiteral(" konec"));
        lines.last() += QStringLiteral(" konec");
        QCOMPARE(window_->edTextObj->toPlainText(), lines.join(QLatin1Char('\n')));

        QTextCursor third = window_->edTextObj->textCursor();
        // The length of the first three lines with their two breaks is the position at the end of
        // the third: 7 + 1 + 7 + 1 + 7 = 23.
        third.setPosition(int(lines.mid(0, 3).join(QLatin1Char('\n')).size()));
        window_->edTextObj->setTextCursor(third);
        // The refused break lies in the middle of the text. Restoring the length by cutting at the
        // end would lose part of the last line, which the full comparison below would show.
        QTest::keyClick(window_->edTextObj, Qt::Key_Return);
        QTest::keyClicks(window_->edTextObj, QStringLiteral("x"));
        lines[2] += QLatin1Char('x');
        QCOMPARE(window_->edTextObj->toPlainText(), lines.join(QLatin1Char('\n')));
        // Refused keys are dropped without a message, unlike the refused paste in the next test.
        QCOMPARE(dialogs_->messages(), QStringList());

        // The two Backspaces turn "řádek 3x" into "řádek ". This shortens a line but does not free
        // one, so the Return after them is refused again and 25 breaks remain.
        QTest::keyClick(window_->edTextObj, Qt::Key_Backspace);
        QTest::keyClick(window_->edTextObj, Qt::Key_Backspace);
        QTest::keyClick(window_->edTextObj, Qt::Key_Return);
        QCOMPARE(window_->labZbRadek->text(), QStringLiteral("0"));
        QCOMPARE(window_->edTextObj->toPlainText().count(QLatin1Char('\n')), kMaxTextLines - 1);
    }

    // A paragraph wider than the order form's text box prints on several lines, and the box holds
    // 26: what the window keeps is printed whole, and a paste that would not be is refused with a word.
    void longLinesCountAsTheFormPrintsThem() {
        const report::Report* form = print::Sestavy->Objednavka;
        // A premise of the test: if the form's box held fewer lines than the limit, a text the
        // window accepts could be cut in print.
        QVERIFY(print::orderTextBoxLines(*form) >= kMaxTextLines);
        const QString longLine =
            QStringLiteral("Kabel CYKY-J 3x2,5 mm², buben 100 m, dodat s atestem a prohlášením o shodě, "
                           "na stavbu Žižkova 12 v Hradci Králové, kontakt stavbyvedoucí pan Čížek");
        // Also a premise: the paragraph must wrap, or the test would count breaks just like the
        // one before it.
        QVERIFY(print::orderTextLines(form, longLine) > 1);
        QString fits;
        // Adds numbered paragraphs until one more would pass the limit and keeps the last text
        // that fits. Every paragraph takes at least one line, so the loop comes to an end.
        for (int i = 1;; ++i) {
            const QString longer = fits + (i > 1 ? QStringLiteral("\n") : QString()) + QString::number(i) +
                                   QLatin1String(". ") + longLine;
            if (print::orderTextLines(form, longer) > kMaxTextLines)
                break;
            fits = longer;
        }
        window_->edTextObj->insertPlainText(fits);
        QCOMPARE(window_->edTextObj->toPlainText(), fits);
        // The rest need not be 0. If each paragraph took three lines, eight of them would fill 24
        // and the label would show 2.
        QCOMPARE(window_->labZbRadek->text(), QString::number(kMaxTextLines - print::orderTextLines(form, fits)));
        // The paste is refused as a whole: no part of the paragraph stays, even where a line or
        // two would still be free.
        window_->edTextObj->insertPlainText(QLatin1Char('\n') + longLine);
        QCOMPARE(window_->edTextObj->toPlainText(), fits);
        QCOMPARE(dialogs_->messages(), QStringList{textTooLongMessage(kMaxTextLines)});
        QCOMPARE(messageStyles(), QList<ui::MsgStyle>{ui::MsgStyle::Error});
        window_->edTextObj->clear();
        QCOMPARE(window_->labZbRadek->text(), QString::number(kMaxTextLines));
    }

    // From the main window's button to the preview and the stored record.
    void theWholeRoadStoresTheOrderAndShowsItsForm() {
        // The main window's button has to open the window itself, as a modal one. Hiding it first
        // makes that a real showing, with the emptying that belongs to it.
        window_->hide();
        app::TFormObj main(ui::appWindows());
        QString preview;
        // The preview is opened modally as well, so its action below also runs before the click on
        // tlNova returns.
        onShown_[QStringLiteral("FormNovaObj")] = [&](QDialog&) {
            fillIn();
            // Typed by hand over the picked supplier: the picked firm's telephone and e-mail are not its.
            window_->edDodavatel->setText(QStringLiteral("Dřevo Liberec"));
            // The blank in front is kept: initials must not be empty or all blanks, but they go
            // into the number as typed, which gives "2026/12/00042/ JH".
            window_->edInicialy->setText(QStringLiteral(" JH"));
            // The second of the two finish buttons. Other tests use tlHotovo, so both are shown to
            // save an order.
            window_->tlHotovo1->click();
        };
        onShown_[QStringLiteral("FormNahledTisku")] = [&](QDialog& d) {
            auto& p = static_cast<print::TFormNahledTisku&>(d);
            // The values are read while the preview is up and kept as text, because the report and
            // the current record may change once it closes.
            preview = QStringLiteral("%1, %2 page, order %3")
                          .arg(p.NahledReportu->reportName())
                          .arg(p.NahledReportu->pageCount())
                          .arg(dm().tabKalmorvaty.fieldByName(QStringLiteral("Cislo")).asString());
        };
        main.tlNova->click();
        QCOMPARE(dialogs_->messages(), QStringList{confirmQuestion()});
        QCOMPARE(messageStyles(), QList<ui::MsgStyle>{ui::MsgStyle::Warning});
        QCOMPARE(preview, QStringLiteral("Objednávka, 1 page, order 2026/12/00042/ JH"));
        QVERIFY(!window_->isVisible());
        QCOMPARE(storedNumber(), QStringLiteral("2026/12/00042/ JH"));
        // The full record in column order; later tests pick fields from this list by position,
        // such as 5 for the orderer and 14 for the supplier's telephone. The text's line breaks
        // are stored as "\r\n", and the supplier's telephone and e-mail are empty because the firm
        // was typed over.
        QCOMPARE(db_->storedOrder(QStringLiteral("2026/12/00042/ JH")),
                 (QStringList{"Cislo=2026/12/00042/ JH",
                              "Datum=9.12.2026",
                              "Termin_dod=23.12.2026",
                              "Zpusob_platby=Dobírkou",
                              "Doprava=PPL",
                              "Objednal=Ing. Jaroslav Horák",
                              "Funkce=jednatel",
                              "Telefon=466 612 341",
                              "Email=horak@shorak.cz",
                              "Dod_firma=Dřevo Liberec",
                              "Dod_osoba=Petr Čížek",
                              "Dod_ulice=Žižkova 12",
                              "Dod_Obec=Hradec Králové",
                              "Dod_PSC=500 02",
                              "Dod_Telefon=",
                              "Dod_email=",
                              "Vyrizena=False",
                              "Stornovana=False",
                              "Text=1. Cement portlandský - 20 ks\r\n2. Písek praný - 2 t",
                              "Vyrizena_dne="}));
    }

    // The order just finished goes to its supplier as a PDF: the mail button and the send button.
    void aFinishedOrderIsMailedToItsSupplierAsPdfInTwoClicks() {
        window_->hide();
        app::TFormObj main(ui::appWindows());
        // Has to exist before the send button is clicked and stay until its record has been read.
        test::MailClientStandIn mailClient;
        QString attachment;
        onShown_[QStringLiteral("FormNovaObj")] = [&](QDialog&) {
            fillIn();
            window_->edInicialy->setText(QStringLiteral("JH"));
            window_->tlHotovo1->click();
        };
        onShown_[QStringLiteral("FormNahledTisku")] = [&](QDialog& d) {
            auto& p = static_cast<print::TFormNahledTisku&>(d);
            // Set before the clicks, so that the PDF goes to the test's temporary folder.
            p.MailFolder = mailFolder_.path();
            p.SBMailuj->click();
            p.SBPosliZpravu->click();
        };
        main.tlNova->click();
        // The mail client is a process of its own and may still be running when the click returns,
        // so the test waits for its record while events go on being handled.
        QTRY_VERIFY(QFile::exists(mailClient.record()));
        const QStringList args = mailClient.arguments();
        QCOMPARE(args.mid(0, 3), (QStringList{"--utf8", "--subject", "Objednávka 2026/12/00042/JH"}));
        // value() returns an empty string for a missing argument, so a call with too few arguments
        // fails the comparison instead of reading past the end of the list.
        QCOMPARE(args.value(3), QStringLiteral("--attach"));
        QCOMPARE(args.value(5), QStringLiteral("obchod@cizek.cz"));
        const QString pdf = args.value(4);
        // A slash cannot be part of a file name: the number's slashes become hyphens, and the word
        // in front loses its accent. The subject above keeps both.
        QCOMPARE(QFileInfo(pdf).fileName(), QStringLiteral("Objednavka 2026-12-00042-JH.pdf"));
        const QString info = test::poppler(QStringLiteral("pdfinfo"), pdf);
        QCOMPARE(test::pdfInfoField(info, QStringLiteral("Pages")), QStringLiteral("1"));
        QCOMPARE(test::pdfInfoField(info, QStringLiteral("Author")), QStringLiteral("STROJÍRNY HORÁK s.r.o."));
        // Finds the number through text extraction, which shows that the form is in the PDF as
        // text and not just as a picture.
        QVERIFY(test::poppler(QStringLiteral("pdftotext"), pdf).contains(QStringLiteral("2026/12/00042/JH")));
        QCOMPARE(storedNumber(), QStringLiteral("2026/12/00042/JH"));
    }

    // The supplier's telephone and e-mail go with the supplier picked for this order, and only
    // while its boxes hold what the pick put there; the suppliers table's cursor may be anywhere.
    void theSuppliersContactComesWithThePickedSupplier_data() {
        // An index into kSuppliers, or -1 when no supplier is picked. cursorAfter is an index into
        // the same table.
        QTest::addColumn<int>("picked");
        QTest::addColumn<QString>("typedBox"); // a box typed over after the pick, or none
        QTest::addColumn<int>("cursorAfter");  // where the suppliers' cursor stands at saving
        QTest::addColumn<QString>("telephone");
        QTest::addColumn<QString>("email");
        // Both suppliers have the same e-mail, so the telephone decides: "495 123 456" belongs to
        // the one picked, while the cursor already stands on the one with only a fax.
        QTest::newRow("picked, cursor moved to another supplier since")
            << 0 << QString() << 1 << "495 123 456" << "obchod@cizek.cz";
        QTest::newRow("a supplier with only a fax gives the fax")
            << 1 << QString() << 0 << "466 999 000" << "obchod@cizek.cz";
        QTest::newRow("firm typed over the pick") << 0 << "edDodavatel" << 0 << "" << "";
        QTest::newRow("town typed over the pick") << 0 << "edObec" << 0 << "" << "";
        // The cursor stands on a real supplier at saving, and still nothing of it may reach the
        // order.
        QTest::newRow("typed by hand, nothing picked") << -1 << "edDodavatel" << 0 << "" << "";
    }
    void theSuppliersContactComesWithThePickedSupplier() {
        QFETCH(int, picked);
        QFETCH(QString, typedBox);
        QFETCH(int, cursorAfter);
        QFETCH(QString, telephone);
        QFETCH(QString, email);
        if (picked < 0) {
            // Without a pick the entries that the checks demand are typed in directly. The
            // supplier's name is missing here because the row's typedBox fills it below.
            const std::pair<controls::TProLabelEdit*, const char*> typed[] = {
                {window_->edZpPlatby, "Hotově"}, {window_->edDoprava, "Vlastní"},
                {window_->edObjednal, "Jan Horák"}, {window_->edInicialy, "JH"}};
            for (const auto& [edit, text] : typed)
                edit->setText(QString::fromUtf8(text));
            window_->edTextObj->setPlainText(QStringLiteral("1. Cihly"));
        } else {
            fillIn();
            // Replaces the action left by fillIn and picks again, so in the row for supplier 1 the
            // second pick also has to take the place of the first.
            onShown_[QStringLiteral("FormDodavatele")] = [&](QDialog&) {
                dm().tabDodavatele.locate(QStringLiteral("Nazev"), kSuppliers[picked].nazev);
            };
            window_->tlVybDodavatele->click();
        }
        if (!typedBox.isEmpty())
            window_->findChild<controls::TProLabelEdit*>(typedBox)->setText(QStringLiteral("Ručně psaný"));
        // Moved after the pick and just before saving, so an order that took its contact from the
        // current record would get the wrong supplier's.
        dm().tabDodavatele.locate(QStringLiteral("Nazev"), kSuppliers[cursorAfter].nazev);
        window_->tlHotovo->click();
        const QStringList order = db_->storedOrder(QStringLiteral("2026/12/00042/JH"));
        QCOMPARE(order.value(14), QStringLiteral("Dod_Telefon=") + telephone);
        QCOMPARE(order.value(15), QStringLiteral("Dod_email=") + email);
    }

    // What a code list holds fits the order whole: title and names of 10 + 20 + 20, a telephone of
    // 15; the boxes take as much when typed.
    void valuesCopiedFromTheCodeListsAreStoredWhole() {
        store::Table& users = dm().tabUzivatele;
        users.append();
        // Each value uses its full length: 10 characters for the title, 20 for each name and 15
        // for the telephone. Joined with two blanks, the orderer's name has 10 + 1 + 20 + 1 + 20 =
        // 52.
        const std::pair<const char*, const char*> user[] = {
            {"Titul", "prof. Ing."}, {"Jmeno", "Maria Magdalena Anna"}, {"Prijmeni", "Horáková-Procházková"},
            {"Inicialy", "MHP"},     {"Telefon", "+420 466 612 34"}};
        for (const auto& [field, value] : user)
            users.fieldByName(QLatin1String(field)).setAsString(QString::fromUtf8(value));
        users.post();
        fillIn();
        // Set after fillIn, which would otherwise overwrite it with its own user. The second click
        // then replaces that user's values in the boxes.
        onShown_[QStringLiteral("FormUzivatele")] = [&](QDialog&) {
            users.locate(QStringLiteral("Inicialy"), QStringLiteral("MHP"));
        };
        window_->tlVybObjednal->click();
        QCOMPARE(window_->edObjednal->maxLength(), 52);
        QCOMPARE(window_->edTelefon->maxLength(), 15);
        QCOMPARE(window_->edPSC->maxLength(), 6);
        window_->tlHotovo->click();
        // init does not clear the users, so the added one is removed before the checks, where a
        // failure would leave the function. It is located again because deleteRecord works on the
        // current record.
        users.locate(QStringLiteral("Inicialy"), QStringLiteral("MHP"));
        users.deleteRecord();
        const QStringList order = db_->storedOrder(QStringLiteral("2026/12/00042/MHP"));
        QCOMPARE(order.value(5), QStringLiteral("Objednal=prof. Ing. Maria Magdalena Anna Horáková-Procházková"));
        QCOMPARE(order.value(7), QStringLiteral("Telefon=+420 466 612 34"));
        QCOMPARE(order.value(13), QStringLiteral("Dod_PSC=500 02"));
    }

    // The question comes before a number is drawn: after a No the stored number is still 00041,
    // the window holds none, and no order was begun in the table.
    void answeringNoToTheQuestionChangesNothing() {
        fillIn();
        dialogs_->messageAnswers.push_back(ui::MsgButton::No);
        window_->tlHotovo->click();
        QCOMPARE(storedNumber(), QStringLiteral("2026/12/00041/ZK"));
        QCOMPARE(window_->heldNumber(), QString());
        QVERIFY(window_->isVisible());
        QCOMPARE(dm().tabKalmorvaty.recordCount(), 0);
    }

    // The orders table is gone for the first save; the second stores under the number held.
    void aFailedSaveKeepsItsNumberForTheNextTry() {
        fillIn();
        auto& admin = db_->database().admin();
        // The number can be checked against the orders stored, but the order cannot be written.
        admin.execute(QStringLiteral("ALTER TABLE \"Kalmorvaty\" RENAME COLUMN \"Text\" TO \"Odlozeno\""), {});
        window_->tlHotovo->click();
        // Put back before the first check, because a failing check would otherwise leave the table
        // without its column for every later test.
        admin.execute(QStringLiteral("ALTER TABLE \"Kalmorvaty\" RENAME COLUMN \"Odlozeno\" TO \"Text\""), {});
        QCOMPARE(dialogs_->messages(), (QStringList{confirmQuestion(), orderNotSavedMessage()}));
        QCOMPARE(messageStyles(), (QList<ui::MsgStyle>{ui::MsgStyle::Warning, ui::MsgStyle::Error}));
        QVERIFY(window_->isVisible());
        // The number was drawn and stored before the order failed to be written. The window keeps
        // it, so that it is not lost and the sequence gets no gap.
        QCOMPARE(window_->heldNumber(), QStringLiteral("2026/12/00042/JH"));
        QCOMPARE(storedNumber(), QStringLiteral("2026/12/00042/JH"));
        // The failed record must not be left half entered: the table is back to browsing, ready
        // for the second try to add the order anew.
        QCOMPARE(dm().tabKalmorvaty.state(), store::Table::State::Browse);

        window_->tlHotovo->click();
        QVERIFY(!window_->isVisible());
        // Still 00042 after the second click: the held number was used and no new one, 00043, was
        // drawn.
        QCOMPARE(storedNumber(), QStringLiteral("2026/12/00042/JH"));
        QCOMPARE(db_->storedOrder(QStringLiteral("2026/12/00042/JH")).value(0),
                 QStringLiteral("Cislo=2026/12/00042/JH"));
    }

    void noNumberStoresNothing() {
        // The counter part "0004x" is not a number, so no next one can be formed from it.
        setStoredNumber(QStringLiteral("2026/12/0004x/ZK"));
        fillIn();
        window_->tlHotovo->click();
        // The order of the messages shows the order of the steps: the question first, then the
        // error from drawing the number, then the window's own word that nothing was stored.
        QCOMPARE(dialogs_->messages(),
                 (QStringList{confirmQuestion(), data::orderNumberErrorMessage(), noNumberMessage()}));
        QVERIFY(window_->isVisible());
        QCOMPARE(dm().tabKalmorvaty.recordCount(), 0);
    }

    // Escape closes a dialog; an order begun is not dropped by it without the "Zavřít" question.
    void escapeAsksBeforeDroppingAnOrderBegun_data() {
        QTest::addColumn<QString>("typedInto"); // an edit's name, "text" for the order text, or none
        QTest::addColumn<QString>("escapeIn");  // the control holding the focus when Escape comes
        QTest::addColumn<int>("answer");        // to the question, if asked
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("open");
        // An answer is queued in this row too, though no question should come. The empty message
        // list is what proves that none was asked.
        QTest::newRow("nothing typed: closes without a question")
            << QString() << "edZpPlatby" << int(ui::MsgButton::Yes) << false << false;
        QTest::newRow("a box typed, No: stays with the typing")
            << "edObjednal" << "edObjednal" << int(ui::MsgButton::No) << true << true;
        QTest::newRow("the text typed, Escape inside it, No: stays")
            << "text" << "edTextObj" << int(ui::MsgButton::No) << true << true;
        QTest::newRow("the text typed, Yes: closes")
            << "text" << "edTextObj" << int(ui::MsgButton::Yes) << true << false;
    }
    void escapeAsksBeforeDroppingAnOrderBegun() {
        QFETCH(QString, typedInto);
        QFETCH(QString, escapeIn);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, open);
        // The text is typed key by key on its own page, because the keys must reach the text area
        // as they would from a user.
        if (typedInto == QLatin1String("text")) {
            window_->PageControl1->setCurrentWidget(window_->tabTextObj);
            QTest::keyClicks(window_->edTextObj, QStringLiteral("Cihly"));
        } else if (!typedInto.isEmpty()) {
            window_->findChild<controls::TProLabelEdit*>(typedInto)->setText(QStringLiteral("Jan Horák"));
        }
        dialogs_->messageAnswers.push_back(ui::MsgButton(answer));
        // The key goes to the control itself, which in two rows is the text area. It must not
        // swallow Escape, or the window would neither ask nor close.
        QTest::keyClick(window_->findChild<QWidget*>(escapeIn), Qt::Key_Escape);
        QCOMPARE(dialogs_->messages(), asked ? QStringList{closeQuestion()} : QStringList());
        QCOMPARE(window_->isVisible(), open);
        if (open) // the typing kept
            QVERIFY(window_->edObjednal->text() + window_->edTextObj->toPlainText() != QString());
    }

    void closingAsksOnlyThroughItsButtons() {
        // One No for the first click. The second button finds the queue empty, so its question
        // counts as agreed to and the window closes.
        dialogs_->messageAnswers.push_back(ui::MsgButton::No);
        window_->tlZavrit->click();
        QCOMPARE(dialogs_->messages(), QStringList{closeQuestion()});
        QCOMPARE(messageStyles(), QList<ui::MsgStyle>{ui::MsgStyle::Warning});
        QVERIFY(window_->isVisible());
        window_->tlZavri1->click();
        QVERIFY(!window_->isVisible());
        // Shown again because the second button closed it. The calls are cleared, so the count
        // below covers close() alone.
        window_->show();
        dialogs_->calls.clear();
        // Closing directly, as opposed to the buttons or Escape after typing, asks nothing: the
        // window goes and no dialog of any kind is recorded.
        window_->close();
        QVERIFY(!window_->isVisible());
        QCOMPARE(dialogs_->calls.size(), 0);
    }
};

int main(int argc, char** argv) {
    // Must exist before any widget is made, and outlives the test object declared after it.
    QApplication app(argc, argv);
    TestNewOrder t;
    // Runs the same test object for the database engines in turn, which is why the database is
    // built in initTestCase from the current engine and not in a constructor.
    return kv::test::runPerEngine(t, argc, argv);
}

#include "tst_neworder.moc"
