// "Objednat znovu": the initials an order number ends with, and the road from the orders list's button
// through the filled new order window to the stored copy under a new number, with the old order left
// as it was. The windows are the program's own, made as at start-up.
#include "ordersdatabase.h"

#include "orders/formnovaobj.h"
#include "orders/formseznamobj.h"
#include "orders/orderagain.h"
#include "orders/orderswindows.h"
#include "print/formnahledtisku.h"
#include "print/printwindows.h"
#include "tools/render/sampledata.h"

#include "base/clock.h"
#include "ui/appwindows.h"
#include "ui/scripteddialogs.h"

#include <QTest>

using namespace kv;
using namespace kv::orders;

namespace {

// Walks the path of repeating an order through the program's real windows, with a script in place
// of the clerk. storeOldOrder puts a completed order into the database, a click in the orders list
// opens the new order window as a modal dialog, and the onModal handler set by init runs the
// test's onNewOrder_ inside it. The stored rows, the messages and the number seen by the preview
// are then compared with the expected ones. Database and fixed clock last for the whole run on one
// engine, while windows and dialog script are made anew around each test. Splitting the initials
// off a number is checked apart, with no window.
const QDateTime kNow(QDate(2026, 12, 9), QTime(10, 30));
const QString kOld = QStringLiteral("2026/11/00007/ JH");

} // namespace

class TestOrderAgain : public QObject {
    Q_OBJECT
    std::unique_ptr<test::OrdersDatabase> db_;
    std::unique_ptr<clock::FixedClock> clock_;
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    // Both are borrowed from ui::appWindows() and looked up again by each init. Cleanup empties
    // that registry, so they are not for use between tests.
    TFormSeznamObj* list_ = nullptr;
    TFormNovaObj* newOrder_ = nullptr;
    std::function<void()> onNewOrder_; // the clerk in the new order window
    QString printed_;                  // the order the preview showed

    data::TDM& dm() { return db_->dm(); }


    // A completed order of November, issued by the user JH with the supplier as picked then.
    void storeOldOrder() {
        // The supplier's telephone and e-mail go to orderValues beside the entries, since the
        // window's entries do not carry them.
        NewOrderEntries e;
        e.issued = QDate(2026, 11, 2);
        e.due = QDate(2026, 11, 20);
        e.payment = QStringLiteral("Dobírkou");
        e.transport = QStringLiteral("PPL");
        e.orderer = QStringLiteral("Ing. Jaroslav Horák");
        e.function = QStringLiteral("jednatel");
        e.phone = QStringLiteral("466 612 341");
        e.email = QStringLiteral("horak@shorak.cz");
        e.supplier = QStringLiteral("Stavebniny Čížek s.r.o.");
        e.contact = QStringLiteral("Petr Čížek");
        e.street = QStringLiteral("Žižkova 12");
        e.town = QStringLiteral("Hradec Králové");
        e.postcode = QStringLiteral("500 02");
        e.text = QStringLiteral("1. Cement portlandský - 20 ks\n2. Písek praný - 2 t");
        store::Table& orders = dm().tabKalmorvaty;
        orders.insertRecord(
            orderValues(e, kOld, QStringLiteral("495 123 456"), QStringLiteral("obchod@cizek.cz")));
        // edit() works on the record just inserted, so nothing may move the cursor in between. The
        // completion mark and its date are there to prove that a copy does not inherit them.
        orders.edit();
        orders.fieldByName(QStringLiteral("Vyrizena")).setAsBoolean(true);
        orders.fieldByName(QStringLiteral("Vyrizena_dne"))
            .setAsDateTime(QDateTime(QDate(2026, 11, 19), QTime(8, 0)));
        orders.post();
    }

private Q_SLOTS:
    void initTestCase() {
        // Fixed before the windows exist, so "today" is 9.12.2026 in each expected date and
        // number.
        clock_ = std::make_unique<clock::FixedClock>(kNow);
        db_ = std::make_unique<test::OrdersDatabase>(test::currentEngine());
        tools::fillFirm(dm(), false);
    }
    void init() {
        db_->clearOrders();
        dm().tabSystem.edit();
        // The count stands at 41 under other initials: a copy must become 00042 and end with the
        // old order's " JH", not with "ZK".
        dm().tabSystem.fieldByName(QStringLiteral("PosledniObj"))
            .setAsString(QStringLiteral("2026/12/00041/ZK"));
        // Fourteen days from 9.12.2026 give the 23.12.2026 expected as the delivery date.
        dm().tabSystem.fieldByName(QStringLiteral("Std_dod_lhuta")).setAsInteger(14);
        dm().tabSystem.post();
        ui::AppWindows& w = ui::appWindows();
        w.add(QStringLiteral("TFormNovaObj"), createNewOrder());
        w.add(QStringLiteral("TFormSeznamObj"), createOrdersList());
        w.add(QStringLiteral("TFormNahledTisku"), print::createPrintPreview());
        w.add(QStringLiteral("TSestavy"), print::createReportContainer());
        newOrder_ = w.find<TFormNovaObj>(QStringLiteral("TFormNovaObj"));
        list_ = w.find<TFormSeznamObj>(QStringLiteral("TFormSeznamObj"));
        // A new script per test, so messages() holds what this test alone caused.
        dialogs_ = std::make_unique<ui::ScriptedDialogs>();
        onNewOrder_ = nullptr;
        printed_.clear();
        // Runs inside the click that opened the dialog. Dialogs other than the two named here are
        // just shown and hidden again.
        dialogs_->onModal = [this](QDialog& d) {
            d.show();
            if (&d == newOrder_ && onNewOrder_)
                onNewOrder_();
            // The preview is known by its object name, which lacks the leading T of its registry
            // name. The number is read from the table's current record at this moment, so it also
            // shows where the cursor stood for printing.
            if (d.objectName() == QLatin1String("FormNahledTisku"))
                printed_ = dm().tabKalmorvaty.fieldByName(QStringLiteral("Cislo")).asString();
            d.hide();
            return 0;
        };
    }
    void cleanup() {
        // The handler refers to newOrder_, so the script goes before the windows do.
        dialogs_.reset();
        ui::appWindows().clear();
    }
    void cleanupTestCase() {
        db_.reset();
        clock_.reset();
    }

    // The last part of the number is the user's initials as typed, a blank or a slash in them kept.
    void initialsComeFromTheOrderNumber_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two letters") << "2026/12/00001/JN"
                                     << "JN";
        QTest::newRow("a leading blank, six-digit sequence") << "2026/12/123456/ JH"
                                                             << " JH";
        // Everything after the third slash counts as initials, so further slashes belong to them.
        QTest::newRow("a slash inside") << "2026/12/00001/J/N"
                                        << "J/N";
        // With no third slash there are no initials, and the result is empty.
        QTest::newRow("a number written by another tool") << "ruční 7"
                                                          << "";
    }
    void initialsComeFromTheOrderNumber() {
        QFETCH(QString, number);
        QFETCH(QString, initials);
        QCOMPARE(initialsOfNumber(number), initials);
    }

    // The window shows the old order's entries with today's dates; saved unchanged, the copy takes the
    // next number and the supplier's telephone and e-mail, which a supplier changed in the window loses,
    // as after a pick. The old order stays as it was.
    void orderAgainStoresACopyUnderANewNumber_data() {
        QTest::addColumn<QString>("town"); // typed over the supplier's town; empty: left as filled
        QTest::addColumn<QString>("telephone");
        QTest::addColumn<QString>("email");
        QTest::newRow("saved as filled") << ""
                                         << "495 123 456"
                                         << "obchod@cizek.cz";
        QTest::newRow("supplier's town changed") << "Jičín"
                                                 << ""
                                                 << "";
    }
    void orderAgainStoresACopyUnderANewNumber() {
        QFETCH(QString, town);
        QFETCH(QString, telephone);
        QFETCH(QString, email);
        storeOldOrder();
        // Taken after the completion mark was posted, so the later comparison covers that too.
        const QStringList before = db_->storedOrder(kOld);
        QStringList filled;
        // Captures the test's locals by reference, which holds because it runs within the click
        // below.
        onNewOrder_ = [&] {
            for (QDateEdit* d : {newOrder_->edDatVytvoreni, newOrder_->edDodani})
                filled << d->objectName() + QLatin1Char('=') + d->date().toString(QStringLiteral("d.M.yyyy"));
            // findChildren follows the order of the child widgets, so the expected list depends on
            // the order of the edits in the window.
            for (controls::TProLabelEdit* e : newOrder_->findChildren<controls::TProLabelEdit*>())
                filled << e->objectName() + QLatin1Char('=') + e->text();
            filled << QStringLiteral("edTextObj=") + newOrder_->edTextObj->toPlainText();
            // Typed after the fields were read: `filled` shows the prefilled state in both data
            // rows.
            if (!town.isEmpty())
                newOrder_->edObec->setText(town);
            newOrder_->tlHotovo->click();
        };
        list_->tlObjednatZnovu->click();

        QCOMPARE(filled,
                 (QStringList{"edDatVytvoreni=9.12.2026", "edDodani=23.12.2026", "edZpPlatby=Dobírkou",
                              "edDoprava=PPL", "edObjednal=Ing. Jaroslav Horák", "edFunkce=jednatel",
                              "edTelefon=466 612 341", "edEmail=horak@shorak.cz", "edInicialy= JH",
                              "edDodavatel=Stavebniny Čížek s.r.o.", "edKontakt=Petr Čížek",
                              "edUliceCP=Žižkova 12", "edObec=Hradec Králové", "edPSC=500 02",
                              "edTextObj=1. Cement portlandský - 20 ks\n2. Písek praný - 2 t"}));
        const QString number = QStringLiteral("2026/12/00042/ JH");
        // The confirmation is the sole message; an error text would appear as a second entry.
        QCOMPARE(dialogs_->messages(), QStringList{confirmQuestion()});
        QCOMPARE(printed_, number);
        // The copy starts as not completed, with no completion date, and the text's \n is stored
        // as \r\n.
        QCOMPARE(db_->storedOrder(number),
                 (QStringList{"Cislo=" + number,
                              "Datum=9.12.2026",
                              "Termin_dod=23.12.2026",
                              "Zpusob_platby=Dobírkou",
                              "Doprava=PPL",
                              "Objednal=Ing. Jaroslav Horák",
                              "Funkce=jednatel",
                              "Telefon=466 612 341",
                              "Email=horak@shorak.cz",
                              "Dod_firma=Stavebniny Čížek s.r.o.",
                              "Dod_osoba=Petr Čížek",
                              "Dod_ulice=Žižkova 12",
                              "Dod_Obec=" + (town.isEmpty() ? QStringLiteral("Hradec Králové") : town),
                              "Dod_PSC=500 02",
                              "Dod_Telefon=" + telephone,
                              "Dod_email=" + email,
                              "Vyrizena=False",
                              "Stornovana=False",
                              "Text=1. Cement portlandský - 20 ks\r\n2. Písek praný - 2 t",
                              "Vyrizena_dne="}));
        QCOMPARE(db_->storedOrder(kOld), before);
        // Guards the comparison above against two empty lists: value(16) would then be an empty
        // string.
        QCOMPARE(before.value(16), QStringLiteral("Vyrizena=True"));
    }

    // The next new order from the main window starts empty again.
    void theNextNewOrderStartsEmpty() {
        storeOldOrder();
        // Rejecting leaves a window that was filled but not saved, the state that could leak into
        // the next order.
        onNewOrder_ = [&] { newOrder_->reject(); };
        list_->tlObjednatZnovu->click();
        // The same window object, shown directly and not through the modal script, so onNewOrder_
        // does not run again.
        newOrder_->show();
        QCOMPARE(newOrder_->edDodavatel->text(), QString());
        QCOMPARE(newOrder_->edTextObj->toPlainText(), QString());
    }

    // An empty list has no order to repeat: the button opens nothing.
    void anEmptyListOpensNothing() {
        // init has cleared the orders and none is stored here; the flag turns true if the window
        // is run as a modal dialog.
        bool opened = false;
        onNewOrder_ = [&] { opened = true; };
        list_->tlObjednatZnovu->click();
        QVERIFY(!opened);
    }
};

// One test object serves the runs on the engines, so cleanupTestCase has to drop what initTestCase
// made.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestOrderAgain t;
    return kv::test::runPerEngine(t, argc, argv);
}

#include "tst_orderagain.moc"
