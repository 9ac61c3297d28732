// The orders list window: its three pages, the state fonts of the grid, the commands and closing.
#include "formseznamobj.h"

#include "controlnames.h"
#include "formnovaobj.h"
#include "orderagain.h"
#include "orderprinting.h"
#include "ordersettle.h"
#include "orderstate.h"
#include "textlinelimit.h"

#include "base/clock.h"
#include "base/programfolder.h"
#include "codelists/gridlayouts.h"
#include "data/datmod.h"
#include "data/store/storeerror.h"
#include "data/store/valueconv.h"
#include "ui/appwindows.h"
#include "ui/dialogs.h"
#include "ui/windowplacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv::orders {
namespace {

using controls::TNavigateBtn;

// The row's font by its order's state, read from the stored values the grid holds.
controls::DBGridRowStyleHook stateStyle(const store::TableDef& def, const QFont& base) {
    // The positions are looked up once, when the hook is made, and captured by value along with
    // the base font; the hook outlives this call and runs for the grid's rows.
    const int vyrizena = def.fieldIndex(QStringLiteral("Vyrizena"));
    const int stornovana = def.fieldIndex(QStringLiteral("Stornovana"));
    const int terminDod = def.fieldIndex(QStringLiteral("Termin_dod"));
    return [=](const store::Record& r) {
        auto flag = [&](int i) {
            return store::fromStored(store::FieldType::Boolean, r.values.value(i)).toBool();
        };
        // The time of day is dropped, so the due date is compared with today by whole days.
        const QDate due =
            store::fromStored(store::FieldType::DateTime, r.values.value(terminDod)).toDateTime().date();
        controls::DBGridRowStyle style;
        // Today is asked for at each call, not captured, so a window left open past midnight
        // judges its rows by the new date.
        style.font = stateFont(orderState(flag(vyrizena), flag(stornovana), due, clock::today()), base);
        return style;
    };
}

// Shared by both memos showing the order's text, so it looks the same on the list page and on the
// text page.
QFont memoFont() {
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    return f;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setAccessibleName(text);
    return l;
}

} // namespace

// The grid's saved layout is loaded last, because makeListPage has to create GridUkazObj and
// connect it to its data first. The same file is written again in done.
TFormSeznamObj::TFormSeznamObj(data::TDM& dm, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , dm_(dm) {
    setObjectName(QStringLiteral("FormSeznamObj"));
    setWindowTitle(QStringLiteral("Seznam vystavených objednávek..."));
    setAccessibleName(windowTitle());

    PageControl1 = named(new QTabWidget(this), "PageControl1", QStringLiteral("Stránky seznamu objednávek"));
    PageControl1->addTab(makeListPage(), QStringLiteral("   Seznam objednávek   "));
    PageControl1->addTab(makeDetailPage(), QStringLiteral("   Detailní informace   "));
    PageControl1->addTab(makeTextPage(), QStringLiteral("   Text objednávky   "));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControl1);
    resize(780, 540);

    codelists::GridLayouts::load(layoutPath(), *GridUkazObj);
}

// This body runs before QWidget deletes its children, which is the last moment to let the filter
// window go; otherwise it would be deleted along with this window. The parent is compared because
// the filter may never have been opened from here. The flags are passed on since setParent without
// them would reset the window type.
TFormSeznamObj::~TFormSeznamObj() {
    // The filter window sits beside this one as its child while shown, but belongs to the program.
    if (QDialog* filter = filterWindow(); filter && filter->parentWidget() == this)
        filter->setParent(nullptr, filter->windowFlags());
}

// Both the loading in the constructor and the saving in done take the path from here, so they
// can't drift apart.
QString TFormSeznamObj::layoutPath() {
    return programFolder() + QLatin1String("SeznamObj.grd");
}

// Auto-default is switched off for the reason that holds in any QDialog: Enter would otherwise
// click one of the buttons, and some of these settle an order.
QPushButton* TFormSeznamObj::makeButton(const char* name, const QString& text, QWidget* parent) {
    auto* b = named(new QPushButton(text, parent), name, text);
    b->setAutoDefault(false);
    return b;
}

// Each page gets its own navigator, but they share one data source, so a step on one page moves
// the record shown on the others as well.
controls::TDBNavigator* TFormSeznamObj::makeNavigator(const char* name, QWidget* parent) {
    auto* n = named(new controls::TDBNavigator(parent), name, QStringLiteral("Navigátor objednávek"));
    // Moving and refreshing are offered, but not inserting or deleting.
    n->setVisibleButtons({TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext,
                          TNavigateBtn::nbLast, TNavigateBtn::nbRefresh});
    // The buttons show glyphs; a screen reader reads their hints.
    for (int b = 0; b < controls::kNavigateButtonCount; ++b)
        n->button(TNavigateBtn(b))->setAccessibleName(n->button(TNavigateBtn(b))->toolTip());
    n->setDataSource(&dm_.DSKalmorvaty);
    return n;
}

// Grid, memo and navigator share one data source, so the memo shows the text of the row selected
// in the grid. The grid is read-only while the memo is not: typing there is how the orders table
// can be left in the Edit state that done has to deal with.
QWidget* TFormSeznamObj::makeListPage() {
    TabSheet1 = named(new QWidget, "TabSheet1", QStringLiteral("Seznam objednávek"));
    GridUkazObj = named(new controls::DBGrid(TabSheet1), "GridUkazObj", QStringLiteral("Seznam objednávek"));
    GridUkazObj->setDataSource(&dm_.DSKalmorvaty);
    GridUkazObj->setReadOnly(true);
    GridUkazObj->verticalHeader()->hide();
    GridUkazObj->setShowGrid(true);
    // The selected row stays as visible when the focus is elsewhere (on a button, the memo).
    QPalette p = GridUkazObj->palette();
    // Copies the two selection colours from the active to the inactive group; the other inactive
    // colours stay as they were.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    GridUkazObj->setPalette(p);
    // The grid's font is captured now as the base for the state fonts, so a font set on the grid
    // later would not reach them.
    GridUkazObj->setRowStyleHook(stateStyle(dm_.tabKalmorvaty.definition(), GridUkazObj->font()));

    UkazText = named(new controls::TDBMemo(TabSheet1), "UkazText", QStringLiteral("Text objednávky"));
    UkazText->setDataSource(&dm_.DSKalmorvaty);
    UkazText->setDataField(QStringLiteral("Text"));
    UkazText->setFont(memoFont());
    UkazText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    UkazText->setFixedHeight(110);
    // An order's text edited here is printed by "Tisk kopie" and must fit the form as a new one does.
    new TextLineLimit(*UkazText, kMaxTextLines, orderFormLines);

    DBNavigator1 = makeNavigator("DBNavigator1", TabSheet1);
    tlVyrizena = makeButton("tlVyrizena", QStringLiteral("Vyřízena!"), TabSheet1);
    tlStornovana = makeButton("tlStornovana", QStringLiteral("Stornována!"), TabSheet1);
    tlObjednatZnovu = makeButton("tlObjednatZnovu", QStringLiteral("Objednat znovu"), TabSheet1);
    tlFiltr = makeButton("tlFiltr", QStringLiteral("Filtr..."), TabSheet1);
    tlKopie = makeButton("tlKopie", QStringLiteral("Tisk kopie"), TabSheet1);
    tlSeznam = makeButton("tlSeznam", QStringLiteral("Tisk seznamu"), TabSheet1);
    tlZavri2 = makeButton("tlZavri2", QStringLiteral("Zavřít"), TabSheet1);
    connect(tlVyrizena, &QPushButton::clicked, this, &TFormSeznamObj::tlVyrizenaClick);
    connect(tlStornovana, &QPushButton::clicked, this, &TFormSeznamObj::tlStornovanaClick);
    connect(tlObjednatZnovu, &QPushButton::clicked, this, &TFormSeznamObj::tlObjednatZnovuClick);
    connect(tlFiltr, &QPushButton::clicked, this, &TFormSeznamObj::tlFiltrClick);
    connect(tlKopie, &QPushButton::clicked, this, &TFormSeznamObj::tlKopieClick);
    connect(tlSeznam, &QPushButton::clicked, this, &TFormSeznamObj::tlSeznamClick);
    // QDialog::close ends in done, like the close button in the title bar, so an edited text is
    // stored and the layout saved whichever way the window is closed.
    connect(tlZavri2, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DBNavigator1);
    buttons->addStretch();
    for (QPushButton* b : {tlVyrizena, tlStornovana, tlObjednatZnovu, tlFiltr, tlKopie, tlSeznam, tlZavri2})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(TabSheet1);
    // The stretch gives the grid the spare height; the memo below it keeps its fixed 110 pixels.
    layout->addWidget(GridUkazObj, 1);
    layout->addWidget(UkazText);
    layout->addLayout(buttons);
    return TabSheet1;
}

// The controls here show the current order and are read-only. Following the data source is enough
// to keep them up to date, so the page needs no handler for a change of record.
QWidget* TFormSeznamObj::makeDetailPage() {
    tabParametry = named(new QWidget, "tabParametry", QStringLiteral("Detailní informace"));
    // The field comes before the caption here, but after it in the two lambdas below. Both are
    // strings, so exchanged arguments would still compile and show up only as a wrong field at run
    // time.
    auto dbText = [this](const char* name, const QString& field, const QString& text) {
        auto* t = named(new controls::TDBText(tabParametry), name, text);
        t->setDataSource(&dm_.DSKalmorvaty);
        t->setDataField(field);
        t->setCaption(text);
        t->setFrameShape(QFrame::StyledPanel);
        t->setMinimumWidth(140);
        return t;
    };
    auto edit = [this](const char* name, const QString& text, const QString& field) {
        auto* e = namedEdit(new controls::TProDBLabelEdit(tabParametry), name, text);
        e->setLabelWidth(105);
        e->setDataSource(&dm_.DSKalmorvaty);
        e->setDataField(field);
        e->setReadOnly(true);
        e->setFixedHeight(e->height());
        e->setMinimumWidth(300);
        return e;
    };
    auto check = [this](const char* name, const QString& text, const QString& field) {
        auto* c = named(new controls::TDBCheckBox(tabParametry), name, text);
        c->setText(text);
        c->setDataSource(&dm_.DSKalmorvaty);
        c->setDataField(field);
        c->setReadOnly(true);
        return c;
    };
    txDatum = dbText("txDatum", QStringLiteral("Datum"), QStringLiteral("Datum vystavení:"));
    txTerminDod = dbText("txTerminDod", QStringLiteral("Termin_dod"), QStringLiteral("Termín dodání:"));
    edZpusobPlatby =
        edit("edZpusobPlatby", QStringLiteral("Způsob platby:"), QStringLiteral("Zpusob_platby"));
    edDoprava = edit("edDoprava", QStringLiteral("Doprava zboží:"), QStringLiteral("Doprava"));
    edObjednal = edit("edObjednal", QStringLiteral("Objednal:"), QStringLiteral("Objednal"));
    edFunkce = edit("edFunkce", QStringLiteral("Funkce:"), QStringLiteral("Funkce"));
    edTelefon = edit("edTelefon", QStringLiteral("Telefon:"), QStringLiteral("Telefon"));
    edEmail = edit("edEmail", QStringLiteral("E-mail:"), QStringLiteral("Email"));
    edDodFirma = edit("edDodFirma", QStringLiteral("Dodavatel:"), QStringLiteral("Dod_firma"));
    edDodOsoba = edit("edDodOsoba", QStringLiteral("Kontakt:"), QStringLiteral("Dod_osoba"));
    edDodUlice = edit("edDodUlice", QStringLiteral("Ulice a ČP:"), QStringLiteral("Dod_ulice"));
    edDodObec = edit("edDodObec", QStringLiteral("Obec:"), QStringLiteral("Dod_Obec"));
    edDodPSC = edit("edDodPSC", QStringLiteral("PSČ:"), QStringLiteral("Dod_PSC"));
    chVyrizena =
        check("chVyrizena", QStringLiteral("Objednávka je již vyřízena..."), QStringLiteral("Vyrizena"));
    chStornovana =
        check("chStornovana", QStringLiteral("Objednávka byla stornována!"), QStringLiteral("Stornovana"));
    // The one date shown for both boxes; the layout below puts it after them under a single
    // caption.
    txVyrizenaDne = dbText("txVyrizenaDne", QStringLiteral("Vyrizena_dne"), QStringLiteral("Datum:"));
    DBNavigator2 = makeNavigator("DBNavigator2", tabParametry);
    tlZavrit = makeButton("tlZavrit", QStringLiteral("Zavřít"), tabParametry);
    connect(tlZavrit, &QPushButton::clicked, this, &QDialog::close);

    auto* dates = new QHBoxLayout;
    dates->addWidget(caption(QStringLiteral("Datum vystavení:"), tabParametry));
    dates->addWidget(txDatum);
    dates->addSpacing(20);
    dates->addWidget(caption(QStringLiteral("Termín dodání:"), tabParametry));
    dates->addWidget(txTerminDod);
    dates->addStretch();

    // The orderer on the left, the supplier on the right.
    auto* edits = new QGridLayout;
    edits->setHorizontalSpacing(16);
    const QList<controls::TProDBLabelEdit*> left{edZpusobPlatby, edDoprava, edObjednal,
                                                 edFunkce,       edTelefon, edEmail};
    // The columns differ in length, six boxes on the left and five on the right, hence two loops.
    // The right cell of row 5, beside the e-mail, stays empty.
    const QList<controls::TProDBLabelEdit*> right{edDodFirma, edDodOsoba, edDodUlice, edDodObec, edDodPSC};
    for (int i = 0; i < left.size(); ++i)
        edits->addWidget(left[i], i, 0);
    for (int i = 0; i < right.size(); ++i)
        edits->addWidget(right[i], i, 1);

    auto* state = new QHBoxLayout;
    state->addWidget(chVyrizena);
    state->addSpacing(20);
    state->addWidget(chStornovana);
    state->addSpacing(20);
    state->addWidget(caption(QStringLiteral("Datum:"), tabParametry));
    state->addWidget(txVyrizenaDne);
    state->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DBNavigator2);
    bottom->addStretch();
    bottom->addWidget(tlZavrit);

    auto* layout = new QVBoxLayout(tabParametry);
    layout->addLayout(dates);
    layout->addSpacing(8);
    layout->addLayout(edits);
    layout->addSpacing(8);
    layout->addLayout(state);
    layout->addStretch();
    layout->addLayout(bottom);
    return tabParametry;
}

// A second memo on the field that UkazText shows. It needs a line limit of its own, because the
// limit is attached to a widget and not to the field.
QWidget* TFormSeznamObj::makeTextPage() {
    TabSheet2 = named(new QWidget, "TabSheet2", QStringLiteral("Text objednávky"));
    DBMemo1 = named(new controls::TDBMemo(TabSheet2), "DBMemo1", QStringLiteral("Text objednávky"));
    DBMemo1->setDataSource(&dm_.DSKalmorvaty);
    DBMemo1->setDataField(QStringLiteral("Text"));
    DBMemo1->setFont(memoFont());
    new TextLineLimit(*DBMemo1, kMaxTextLines, orderFormLines);
    DBNavigator3 = makeNavigator("DBNavigator3", TabSheet2);
    tlZavri1 = makeButton("tlZavri1", QStringLiteral("Zavřít"), TabSheet2);
    connect(tlZavri1, &QPushButton::clicked, this, &QDialog::close);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DBNavigator3);
    bottom->addStretch();
    bottom->addWidget(tlZavri1);
    auto* layout = new QVBoxLayout(TabSheet2);
    layout->addWidget(DBMemo1, 1);
    layout->addLayout(bottom);
    return TabSheet2;
}

// Looked up at each use and not kept in a member, so no pointer can go stale here. It may be null,
// and the callers test for that.
QDialog* TFormSeznamObj::filterWindow() const {
    return ui::appWindows().find<QDialog>(QStringLiteral("TFormFiltr"));
}

// Completing and cancelling share settleOrder and differ in the value passed. It works on the
// orders table itself, so the row selected in the grid is the one meant.
void TFormSeznamObj::tlVyrizenaClick() {
    settleOrder(dm_.tabKalmorvaty, Settle::Complete, this);
}

void TFormSeznamObj::tlStornovanaClick() {
    settleOrder(dm_.tabKalmorvaty, Settle::Cancel, this);
}

// Does nothing when the new order window is not registered or the filtered list has no row to
// repeat.
void TFormSeznamObj::tlObjednatZnovuClick() {
    store::Table& orders = dm_.tabKalmorvaty;
    auto* newOrder = ui::appWindows().find<TFormNovaObj>(QStringLiteral("TFormNovaObj"));
    if (!newOrder || orders.isEmpty())
        return;
    // The entries are built from the current row before the window opens, so the window works with
    // its own copy. It is opened over this one, and the new order goes into the same orders table
    // that the grid shows.
    newOrder->repeatOrder(orderAgain(orders, dm_.tabSystem, clock::today()), *this);
}

// The filter window is shown without being modal, so the list stays usable and follows each change
// of the filter. Pressing the button while it is already open places it beside the list again and
// brings it forward.
void TFormSeznamObj::tlFiltrClick() {
    QDialog* filter = filterWindow();
    if (!filter)
        return;
    // A window belonging to this one is not blocked while this one is modal.
    if (filter->parentWidget() != this)
        filter->setParent(this, filter->windowFlags());
    filter->adjustSize(); // a window never shown has no size of its own yet
    // Puts the filter 5 pixels to the right of this window, level with its top: with a frame 796
    // wide the offset is 801. The size has to be settled before this call.
    ui::placeAtOpener(*filter, *this, QPoint(frameGeometry().width() + 5, 0));
    filter->show();
    filter->raise();
    filter->activateWindow();
}

// Uses the same call as the new order window after saving; no order is passed to it.
void TFormSeznamObj::tlKopieClick() {
    showOrderForm();
}

void TFormSeznamObj::tlSeznamClick() {
    showOrdersList();
}

// QDialog sends accepting, rejecting, Escape and the close button through here, which makes it the
// one place to finish the work. Returning without the base call leaves the window visible, and
// QDialog then refuses the close.
void TFormSeznamObj::done(int result) {
    store::Table& orders = dm_.tabKalmorvaty;
    // A text changed in one of the memos may not be stored yet. In other states there is nothing
    // to post.
    if (orders.state() == store::Table::State::Edit) {
        try {
            orders.post();
        } catch (const store::StoreError&) {
            ui::showError(settleNotSavedMessage(), this);
            // Keeps the window open with the edited text still in the table, so the user can try
            // again. The layout is not saved and the filter window stays open in that case.
            return;
        }
    }
    codelists::GridLayouts::saveReported(layoutPath(), *GridUkazObj);
    // The filter window serves this list, so it goes with it. Closing only hides it; it remains a
    // child of this window until the destructor releases it or it is opened again.
    if (QDialog* filter = filterWindow(); filter && filter->isVisible())
        filter->close();
    QDialog::done(result);
}

} // namespace kv::orders
