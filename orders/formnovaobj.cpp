// The new order window: its two pages, the pick buttons, the line limit and completing an order.
#include "formnovaobj.h"

#include "controlnames.h"
#include "neworder.h"
#include "ordernumberui.h"
#include "orderprinting.h"

#include "base/clock.h"
#include "data/datmod.h"
#include "data/schema.h"
#include "data/store/storeerror.h"
#include "ui/appwindows.h"
#include "ui/dialogs.h"
#include "ui/windowplacement.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kv::orders {
namespace {

// Reads a field of the table's current record as text, so the copy methods depend on the code-list
// window having left the chosen record current.
QString text(store::Table& table, const char* field) {
    return table.fieldByName(QLatin1String(field)).asString();
}

// The format puts no leading zeros on day and month: 5 March 2024 is shown as 5.3.2024. No range
// is set here; FormShow sets the minimum at each showing, because a window built once can be shown
// again on a later day.
QDateEdit* datePicker(const char* name, const QString& caption, QWidget* parent) {
    auto* d = namedDate(new QDateEdit(parent), name, caption);
    d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

// Builds the widgets but leaves the entries to FormShow. Both pages must be made before the tab
// order is chained, since makeEntryPage and makeTextPage assign the member pointers used there.
// The pages are created without a parent; addTab takes them over, which also brings their controls
// into one window, as setTabOrder requires.
TFormNovaObj::TFormNovaObj(data::TDM& dm, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , dm_(dm) {
    setObjectName(QStringLiteral("FormNovaObj"));
    setWindowTitle(QStringLiteral("Nová objednávka...."));
    setAccessibleName(windowTitle());
    PageControl1 = named(new QTabWidget(this), "PageControl1", QStringLiteral("Stránky nové objednávky"));
    PageControl1->addTab(makeEntryPage(), QStringLiteral("    Základní informace    "));
    PageControl1->addTab(makeTextPage(), QStringLiteral("    Text objednávky...   "));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControl1);
    resize(600, 560);

    // Tab follows the rows of the entry page, with the initials right after the e-mail box they
    // stand beside. The four pick buttons are left out, as they take the focus by mouse only.
    const QList<QWidget*> order{edDatVytvoreni, edDodani, edZpPlatby, edDoprava,   edObjednal, edFunkce,
                                edTelefon,      edEmail,  edInicialy, edDodavatel, edKontakt,  edUliceCP,
                                edObec,         edPSC,    tlHotovo,   tlZavrit};
    // Links neighbours in pairs: the 16 widgets give 15 calls, the last one joining tlHotovo to
    // tlZavrit. The bound i + 1 keeps the second index inside the list.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    setTabOrder(edTextObj, tlHotovo1);
    setTabOrder(tlHotovo1, tlZavri1);
}

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit box would
// then click one of them. Switching that off keeps Enter from starting a pick or completing the
// order. The accessible name is passed apart from the caption because the pick buttons show just
// "...".
QPushButton* TFormNovaObj::makeButton(const char* name, const QString& caption, const QString& accessibleName,
                                      QWidget* parent) {
    auto* b = named(new QPushButton(caption, parent), name, accessibleName);
    b->setAutoDefault(false);
    return b;
}

// The page is created first because the lambda and the widgets below take it as their parent,
// which makes it their owner. The method returns it still without a parent of its own, for the
// constructor to hand to the tab widget.
QWidget* TFormNovaObj::makeEntryPage() {
    tabParametry = named(new QWidget, "tabParametry", QStringLiteral("Základní informace"));
    // Each box takes what its field of the order holds, so nothing typed or copied is cut on saving.
    auto edit = [this](const char* name, const QString& caption, const char* field) {
        auto* e = namedEdit(new controls::TProLabelEdit(tabParametry), name, caption);
        e->setLabelWidth(110);
        // A null field takes the limit from "Inicialy" of the users table instead of a field of
        // the orders table; edInicialy is the one box made that way.
        e->setMaxLength(data::textSize(field ? data::tables::kOrders : data::tables::kUsers,
                                       QLatin1String(field ? field : "Inicialy")));
        // Pins the box at its present height, so the grid layout can't stretch the rows.
        e->setFixedHeight(e->height());
        return e;
    };
    labDatVytvoreni = named(new QLabel(QStringLiteral("Datum vystavení:"), tabParametry), "labDatVytvoreni",
                            QStringLiteral("Datum vystavení:"));
    edDatVytvoreni = datePicker("edDatVytvoreni", QStringLiteral("Datum vystavení:"), tabParametry);
    labDodani = named(new QLabel(QStringLiteral("Termín dodání:"), tabParametry), "labDodani",
                      QStringLiteral("Termín dodání:"));
    edDodani = datePicker("edDodani", QStringLiteral("Termín dodání:"), tabParametry);
    labDatVytvoreni->setBuddy(edDatVytvoreni);
    labDodani->setBuddy(edDodani);
    edZpPlatby = edit("edZpPlatby", QStringLiteral("Způsob platby:"), "Zpusob_platby");
    edDoprava = edit("edDoprava", QStringLiteral("Doprava zboží:"), "Doprava");
    edObjednal = edit("edObjednal", QStringLiteral("Objednal:"), "Objednal");
    edFunkce = edit("edFunkce", QStringLiteral("Funkce:"), "Funkce");
    edTelefon = edit("edTelefon", QStringLiteral("Telefon:"), "Telefon");
    edEmail = edit("edEmail", QStringLiteral("E-mail:"), "Email");
    edInicialy = edit("edInicialy", QStringLiteral("Iniciály:"), nullptr); // the users' initials
    edInicialy->setLabelWidth(60);
    edDodavatel = edit("edDodavatel", QStringLiteral("Dodavatel:"), "Dod_firma");
    edKontakt = edit("edKontakt", QStringLiteral("Kontakt:"), "Dod_osoba");
    edUliceCP = edit("edUliceCP", QStringLiteral("Ulice a ČP:"), "Dod_ulice");
    edObec = edit("edObec", QStringLiteral("Obec:"), "Dod_Obec");
    edPSC = edit("edPSC", QStringLiteral("PSČ:"), "Dod_PSC");

    tlVybZpPlatby = makeButton("tlVybZpPlatby", QStringLiteral("..."), QStringLiteral("Vybrat způsob platby"),
                               tabParametry);
    tlVybDopravu =
        makeButton("tlVybDopravu", QStringLiteral("..."), QStringLiteral("Vybrat typ dopravy"), tabParametry);
    tlVybObjednal = makeButton("tlVybObjednal", QStringLiteral("..."), QStringLiteral("Vybrat objednatele"),
                               tabParametry);
    tlVybDodavatele = makeButton("tlVybDodavatele", QStringLiteral("..."),
                                 QStringLiteral("Vybrat dodavatele"), tabParametry);
    for (QPushButton* b : {tlVybZpPlatby, tlVybDopravu, tlVybObjednal, tlVybDodavatele}) {
        // ClickFocus keeps these buttons out of the Tab chain; from the keyboard they are reached
        // by F4 in keyPressEvent.
        b->setFocusPolicy(Qt::ClickFocus);
        b->setToolTip(b->accessibleName());
        b->setFixedWidth(28);
    }
    tlHotovo = makeButton("tlHotovo", QStringLiteral("Hotovo - tisk..."), QStringLiteral("Hotovo - tisk..."),
                          tabParametry);
    tlZavrit = makeButton("tlZavrit", QStringLiteral("Zavřít"), QStringLiteral("Zavřít"), tabParametry);
    connect(tlVybZpPlatby, &QPushButton::clicked, this, &TFormNovaObj::tlVybZpPlatbyClick);
    connect(tlVybDopravu, &QPushButton::clicked, this, &TFormNovaObj::tlVybDopravuClick);
    connect(tlVybObjednal, &QPushButton::clicked, this, &TFormNovaObj::tlVybObjednalClick);
    connect(tlVybDodavatele, &QPushButton::clicked, this, &TFormNovaObj::tlVybDodavateleClick);
    connect(tlHotovo, &QPushButton::clicked, this, &TFormNovaObj::tlHotovoClick);
    connect(tlZavrit, &QPushButton::clicked, this, &TFormNovaObj::tlZavritClick);

    auto* dates = new QHBoxLayout;
    dates->addWidget(labDatVytvoreni);
    dates->addWidget(edDatVytvoreni);
    dates->addSpacing(24);
    dates->addWidget(labDodani);
    dates->addWidget(edDodani);
    dates->addStretch();

    // The pick buttons sit at the right end of the payment, transport, e-mail and postcode rows.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    // The position in this list is the grid row: edZpPlatby is row 0, edEmail row 5 and edPSC row
    // 10. The widgets added below ask indexOf for their row, so reordering the list moves them
    // along with their boxes.
    const QList<controls::TProLabelEdit*> rows{edZpPlatby, edDoprava, edObjednal,  edFunkce,
                                               edTelefon,  edEmail,   edDodavatel, edKontakt,
                                               edUliceCP,  edObec,    edPSC};
    for (int r = 0; r < rows.size(); ++r)
        grid->addWidget(rows[r], r, 0, 1, rows[r] == edEmail ? 1 : 2);
    // The e-mail box spans one column where the other boxes span two, which leaves column 1 of its
    // row free for the initials. Widening it to two would lay the boxes over each other.
    grid->addWidget(edInicialy, rows.indexOf(edEmail), 1);
    grid->addWidget(tlVybZpPlatby, rows.indexOf(edZpPlatby), 2);
    grid->addWidget(tlVybDopravu, rows.indexOf(edDoprava), 2);
    grid->addWidget(tlVybObjednal, rows.indexOf(edEmail), 2);
    grid->addWidget(tlVybDodavatele, rows.indexOf(edPSC), 2);
    // Spare width goes to columns 0 and 1 in the ratio 3 to 1; column 2, with the pick buttons of
    // fixed width, gets none.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(tlHotovo);
    buttons->addWidget(tlZavrit);

    auto* layout = new QVBoxLayout(tabParametry);
    layout->addLayout(dates);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    return tabParametry;
}

// The text page repeats the two closing buttons, and they run the same handlers as those of the
// entry page. An order can therefore be completed from either page, and checksPass has to bring
// the right page forward when the text is at fault.
QWidget* TFormNovaObj::makeTextPage() {
    tabTextObj = named(new QWidget, "tabTextObj", QStringLiteral("Text objednávky"));
    edTextObj = named(new QPlainTextEdit(tabTextObj), "edTextObj", QStringLiteral("Text objednávky"));
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    edTextObj->setFont(f);
    edTextObj->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    labZbyva = named(new QLabel(QStringLiteral("Zbývá řádků:"), tabTextObj), "labZbyva",
                     QStringLiteral("Zbývá řádků:"));
    labZbRadek = named(new QLabel(tabTextObj), "labZbRadek", QStringLiteral("Zbývá řádků"));
    tlHotovo1 = makeButton("tlHotovo1", QStringLiteral("Hotovo - tisk..."),
                           QStringLiteral("Hotovo - tisk..."), tabTextObj);
    tlZavri1 = makeButton("tlZavri1", QStringLiteral("Zavřít"), QStringLiteral("Zavřít"), tabTextObj);
    // Lines are counted as the order form prints them: a long paragraph takes several of the 26.
    textLimit_ = new TextLineLimit(*edTextObj, kMaxTextLines, orderFormLines);
    // Keeps the label in step while the text is edited; FormShow sets its first value itself, as
    // the label is created blank.
    connect(textLimit_, &TextLineLimit::remainingChanged, this, &TFormNovaObj::showRemainingLines);
    connect(tlHotovo1, &QPushButton::clicked, this, &TFormNovaObj::tlHotovoClick);
    connect(tlZavri1, &QPushButton::clicked, this, &TFormNovaObj::tlZavritClick);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(labZbyva);
    bottom->addWidget(labZbRadek);
    bottom->addStretch();
    bottom->addWidget(tlHotovo1);
    bottom->addWidget(tlZavri1);
    auto* layout = new QVBoxLayout(tabTextObj);
    layout->addWidget(edTextObj, 1);
    layout->addLayout(bottom);
    return tabTextObj;
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. Running FormShow for them would wipe the order being entered, so it runs just for
// showings started by the program.
void TFormNovaObj::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Returns the reused window to the start of a new order: dates, boxes, number, picked supplier and
// text. The clearing has to come before fill, which writes a repeated order over the empty
// entries.
void TFormNovaObj::FormShow() {
    const QDate today = clock::today();
    edDatVytvoreni->setMinimumDate(today);
    edDatVytvoreni->setDate(today);
    edDodani->setMinimumDate(today);
    edDodani->setDate(deliveryDate(dm_.tabSystem, today));
    for (controls::TProLabelEdit* e : {edZpPlatby, edDoprava, edObjednal, edFunkce, edTelefon, edEmail,
                                       edInicialy, edDodavatel, edKontakt, edUliceCP, edObec, edPSC})
        e->setText(QString());
    // The held number belongs to one order; kept past this point, it would make tlHotovoClick skip
    // NextOrderNumber for the next one.
    heldNumber_.clear();
    picked_ = {};
    edTextObj->clear();
    // A repeated order is used up by the showing it was meant for. Without the reset, the next
    // ordinary new order would open with the same entries.
    if (repeated_) {
        fill(*repeated_);
        repeated_.reset();
    }
    PageControl1->setCurrentWidget(tabParametry);
    showRemainingLines(textLimit_->remaining());
}

// The order is only parked here; showing the window triggers showEvent and FormShow, which fills
// the boxes from it. The reset after the modal call covers a showing that did not reach FormShow,
// so nothing is left over for a later one.
void TFormNovaObj::repeatOrder(const RepeatedOrder& order, QWidget& opener) {
    repeated_ = order;
    ui::showModalAtOpener(*this, opener);
    repeated_.reset();
}

// Runs from FormShow after the boxes are emptied. The supplier's telephone and e-mail have no box
// in this window, so they come across in picked_ and not through the table of boxes.
void TFormNovaObj::fill(const RepeatedOrder& order) {
    const NewOrderEntries& e = order.entries;
    edDatVytvoreni->setDate(e.issued);
    edDodani->setDate(e.due);
    const std::pair<controls::TProLabelEdit*, QString> boxes[] = {
        {edZpPlatby, e.payment},  {edDoprava, e.transport},  {edObjednal, e.orderer},
        {edFunkce, e.function},   {edTelefon, e.phone},      {edEmail, e.email},
        {edInicialy, e.initials}, {edDodavatel, e.supplier}, {edKontakt, e.contact},
        {edUliceCP, e.street},    {edObec, e.town},          {edPSC, e.postcode}};
    for (const auto& [box, value] : boxes)
        box->setText(value);
    edTextObj->setPlainText(e.text);
    // As after a pick: read back from the boxes, which hold what their fields hold.
    picked_ = order.supplier;
    picked_.boxes = supplierBoxes(entries());
}

void TFormNovaObj::showRemainingLines(int lines) {
    labZbRadek->setText(QString::number(lines));
}

// The modal call returns once the code-list window is closed, and the copy method then reads the
// current record of that list's table. The dialog's result is not looked at: the current record is
// what counts as the choice. If no window is registered under the name, the copy runs straight
// away.
void TFormNovaObj::pick(const char* className, QPoint offset, void (TFormNovaObj::*copy)()) {
    if (auto* window = ui::appWindows().find<QDialog>(QLatin1String(className)))
        ui::showModalAtOpener(*window, *this, offset);
    (this->*copy)();
}

void TFormNovaObj::tlVybZpPlatbyClick() {
    pick("TFormPlatba", QPoint(290, 60), &TFormNovaObj::copyPayment);
}

void TFormNovaObj::tlVybDopravuClick() {
    pick("TFormDoprava", QPoint(290, 95), &TFormNovaObj::copyTransport);
}

void TFormNovaObj::tlVybObjednalClick() {
    pick("TFormUzivatele", QPoint(40, 150), &TFormNovaObj::copyUser);
}

void TFormNovaObj::tlVybDodavateleClick() {
    pick("TFormDodavatele", QPoint(40, 270), &TFormNovaObj::copySupplier);
}

void TFormNovaObj::copyPayment() {
    edZpPlatby->setText(text(dm_.tabPlatba, "Platba"));
}

void TFormNovaObj::copyTransport() {
    edDoprava->setText(text(dm_.tabDoprava, "Doprava"));
}

// One user fills five boxes: title, first name and surname are joined by ordererName, and the
// initials also go to NextOrderNumber later. Anything typed in these boxes before is overwritten.
void TFormNovaObj::copyUser() {
    store::Table& users = dm_.tabUzivatele;
    edObjednal->setText(ordererName(text(users, "Titul"), text(users, "Jmeno"), text(users, "Prijmeni")));
    edFunkce->setText(text(users, "Funkce"));
    edTelefon->setText(text(users, "Telefon"));
    edEmail->setText(text(users, "Email"));
    edInicialy->setText(text(users, "Inicialy"));
}

void TFormNovaObj::copySupplier() {
    store::Table& suppliers = dm_.tabDodavatele;
    edDodavatel->setText(text(suppliers, "Nazev"));
    edKontakt->setText(text(suppliers, "Zastupce"));
    edUliceCP->setText(text(suppliers, "Ulice"));
    edObec->setText(text(suppliers, "Obec"));
    edPSC->setText(text(suppliers, "PSC"));
    // Read back from the boxes, which may hold less than the field (their length limits typing).
    picked_.boxes = supplierBoxes(entries());
    // Telephone and e-mail of the supplier are not shown, so they are remembered beside the
    // contents of the boxes at the time of the pick. On saving, supplierContact receives this
    // together with the entries as they then stand.
    picked_.telephone =
        supplierPhone(text(suppliers, "Telefon"), text(suppliers, "GSM"), text(suppliers, "Fax"));
    picked_.email = text(suppliers, "Email");
}

// The single place where the widgets are turned into values; the checks, the saving, the picked
// supplier and the Escape test work from it. A new box has to be read here and also cleared in
// FormShow and set in fill.
NewOrderEntries TFormNovaObj::entries() const {
    NewOrderEntries e;
    e.issued = edDatVytvoreni->date();
    e.due = edDodani->date();
    e.payment = edZpPlatby->text();
    e.transport = edDoprava->text();
    e.orderer = edObjednal->text();
    e.function = edFunkce->text();
    e.phone = edTelefon->text();
    e.email = edEmail->text();
    e.initials = edInicialy->text();
    e.supplier = edDodavatel->text();
    e.contact = edKontakt->text();
    e.street = edUliceCP->text();
    e.town = edObec->text();
    e.postcode = edPSC->text();
    e.text = edTextObj->toPlainText();
    return e;
}

// Reports one failure at a time and leads the user to the place where it is mended. The answer
// stays false even when the pick opened here fills the box, so "Hotovo" has to be pressed again
// and the checks start over.
bool TFormNovaObj::checksPass() {
    const NewOrderCheck failed = firstFailedCheck(entries());
    if (failed == NewOrderCheck::None)
        return true;
    ui::showError(checkMessage(failed), this);
    switch (failed) {
    case NewOrderCheck::Payment:
        tlVybZpPlatbyClick();
        break;
    case NewOrderCheck::Transport:
        tlVybDopravuClick();
        break;
    case NewOrderCheck::Orderer:
        tlVybObjednalClick();
        break;
    case NewOrderCheck::Initials:
        edInicialy->setFocus();
        break;
    case NewOrderCheck::Supplier:
        tlVybDodavateleClick();
        break;
    case NewOrderCheck::Text:
        // The page comes first: a widget on a hidden tab page can't take the focus.
        PageControl1->setCurrentWidget(tabTextObj);
        edTextObj->setFocus();
        break;
    // Not reached, as None has returned above; it keeps the switch complete over the values.
    case NewOrderCheck::None:
        break;
    }
    return false;
}

// The steps go from what can be undone to what can't: checks, the user's consent, the number, the
// stored record, the preview. Leaving at one of the early returns keeps the window open with its
// entries.
void TFormNovaObj::tlHotovoClick() {
    if (!checksPass())
        return;
    if (!ui::askYesNo(confirmQuestion(), ui::MsgStyle::Warning, this))
        return;
    // A number is asked for once per order. If the insert below fails, the number stays held, and
    // the next press of the button stores the order under it without drawing another.
    if (heldNumber_.isEmpty()) {
        WindowOrderNumberUi numberUi(this);
        heldNumber_ = dm_.NextOrderNumber(edInicialy->text(), numberUi);
    }
    // Tested a second time because NextOrderNumber may come back with nothing; an order is not
    // stored without a number.
    if (heldNumber_.isEmpty()) {
        ui::showError(noNumberMessage(), this);
        return;
    }
    try {
        const NewOrderEntries e = entries();
        const auto [phone, email] = supplierContact(picked_, e);
        // A StoreError ends in a message with the window still open, so the entries can be saved
        // again.
        dm_.tabKalmorvaty.insertRecord(orderValues(e, heldNumber_, phone, email));
    } catch (const store::StoreError&) {
        ui::showError(orderNotSavedMessage(), this);
        return;
    }
    // Reached only after the insert has succeeded. The window closes after this call, not before
    // it.
    showOrderForm();
    accept();
}

void TFormNovaObj::keyPressEvent(QKeyEvent* event) {
    // Escape would close the window and drop the order begun; it asks as "Zavřít" does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && orderBegun(entries())) {
        // The event is not passed on, since QDialog would reject the window on Escape. With no
        // order begun it does go on to QDialog, and the window closes without a question.
        tlZavritClick();
        return;
    }
    // F4 in a box with a pick button picks, as the button does: the buttons stay out of the Tab
    // and Enter ways through the boxes.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        const std::pair<QWidget*, QPushButton*> picks[] = {{edZpPlatby, tlVybZpPlatby},
                                                           {edDoprava, tlVybDopravu},
                                                           {edObjednal, tlVybObjednal},
                                                           {edDodavatel, tlVybDodavatele}};
        QWidget* focus = QApplication::focusWidget();
        for (const auto& [box, button] : picks) {
            // The focus may be in a widget inside the labelled box and not in the box itself, so
            // descendants count too. The null test covers the moment when no widget of the program
            // has the focus.
            if (focus && (box == focus || box->isAncestorOf(focus))) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

// Asks whether or not something was entered. After a yes nothing needs clearing here, because
// FormShow does it at the next showing.
void TFormNovaObj::tlZavritClick() {
    if (ui::askYesNo(closeQuestion(), ui::MsgStyle::Warning, this))
        close();
}

} // namespace kv::orders
