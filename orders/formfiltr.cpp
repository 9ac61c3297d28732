// The orders filter window: its controls and the wiring of each change to the filter's state.
#include "formfiltr.h"

#include "controlnames.h"

#include "base/clock.h"
#include "data/datmod.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kv::orders {

// Nothing here applies the filter: the controls get their starting values before their signals are
// connected, and the first application comes from showEvent through FormShow.
TFormFiltr::TFormFiltr(data::TDM& dm, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , dm_(dm) {
    setObjectName(QStringLiteral("FormFiltr"));
    setWindowTitle(QStringLiteral("Filtrování objednávek..."));
    setAccessibleName(windowTitle());

    edHledat = named(new QLineEdit(this), "edHledat", QStringLiteral("Hledat"));
    edHledat->setClearButtonEnabled(true);
    edHledat->setToolTip(QStringLiteral("Číslo, dodavatel, kontakt, obec, objednatel nebo text objednávky"));
    searchPause_ = new QTimer(this);
    searchPause_->setSingleShot(true);
    searchPause_->setInterval(kSearchPauseMs);
    connect(searchPause_, &QTimer::timeout, this, &TFormFiltr::searchChanged);
    // Each change of the text restarts the single-shot timer, so a word typed without a pause of
    // kSearchPauseMs is searched once, after its last letter. Return skips the wait.
    connect(edHledat, &QLineEdit::textChanged, searchPause_, qOverload<>(&QTimer::start));
    connect(edHledat, &QLineEdit::returnPressed, this, &TFormFiltr::searchChanged);
    auto* searchRow = new QHBoxLayout;
    auto* searchLabel = new QLabel(QStringLiteral("Hledat:"), this);
    searchLabel->setBuddy(edHledat);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(edHledat, 1);

    auto* states = named(new QGroupBox(this), "gbStav", QStringLiteral("Stav objednávek"));
    auto radio = [states](const char* name, const QString& text) {
        return named(new QRadioButton(text, states), name, text);
    };
    chVeskere = radio("chVeskere", QStringLiteral("Veškeré objednávky"));
    cdVyrizene = radio("cdVyrizene", QStringLiteral("Vyřízené objednávky"));
    chNevyrizene = radio("chNevyrizene", QStringLiteral("Nevyřízené objednávky"));
    chStornovane = radio("chStornovane", QStringLiteral("Stornované objednávky"));
    chPoTerminu = radio("chPoTerminu", QStringLiteral("Po termínu dodání"));
    // Only a starting look: FormShow checks the button that belongs to filter_.shownKind()
    // whenever the window is shown.
    chNevyrizene->setChecked(true);
    auto* stateLayout = new QVBoxLayout(states);
    // Relies on the kinds from kAllOrders to kOverdue being consecutive and on stateButton having
    // a case for each. A kind without one would get chVeskere, which would then be connected
    // twice.
    for (int kind = kAllOrders; kind <= kOverdue; ++kind) {
        QRadioButton* b = stateButton(kind);
        stateLayout->addWidget(b);
        // The signal is clicked, not toggled, because FormShow calls setChecked itself and must
        // not start a second application from there.
        connect(b, &QRadioButton::clicked, this, [this, kind] { applyState(kind); });
    }

    const QDate today = clock::today();
    // Builds one group of two dates and a tick box. The last three parameters are references to
    // the member pointers, which the call fills in.
    auto range = [this](const char* group, const QString& title, const char* fromName, const char* toName,
                        const char* boxName, const QDate& from, const QDate& to, QDateEdit*& fromEdit,
                        QDateEdit*& toEdit, QCheckBox*& box) {
        auto* g = named(new QGroupBox(title, this), group, title);
        auto picker = [g](const char* name, const QString& label, const QDate& date) {
            auto* d = namedDate(new QDateEdit(date, g), name, label);
            d->setDisplayFormat(QStringLiteral("d.M.yyyy"));
            d->setCalendarPopup(true);
            return d;
        };
        fromEdit = picker(fromName, title + QStringLiteral(" od"), from);
        toEdit = picker(toName, title + QStringLiteral(" do"), to);
        box = named(new QCheckBox(QStringLiteral("aktivní"), g), boxName, title + QStringLiteral(" aktivní"));
        auto* layout = new QGridLayout(g);
        layout->addWidget(new QLabel(QStringLiteral("Od:"), g), 0, 0);
        layout->addWidget(fromEdit, 0, 1);
        layout->addWidget(new QLabel(QStringLiteral("Do:"), g), 1, 0);
        layout->addWidget(toEdit, 1, 1);
        layout->addWidget(box, 0, 2, 2, 1);
        // Connected only after the dates are set. rangesChanged reads the pickers of all three
        // groups through ranges(), and the later groups do not exist while the first is being
        // built.
        for (QDateEdit* d : {fromEdit, toEdit})
            connect(d, &QDateEdit::dateChanged, this, &TFormFiltr::rangesChanged);
        connect(box, &QCheckBox::clicked, this, &TFormFiltr::rangesChanged);
        return g;
    };
    // With today at 15 May, the creation and closing ranges start as 8 to 15 May and the delivery
    // range as 15 to 22 May. All three boxes start unticked.
    QGroupBox* created =
        range("gbZalozeni", QStringLiteral("Datum vytvoření objednávky:"), "fOdZalozeni", "fDoZalozeni",
              "edZalozenaAkt", today.addDays(-7), today, fOdZalozeni, fDoZalozeni, edZalozenaAkt);
    QGroupBox* settled =
        range("gbUzavrena", QStringLiteral("Datum uzavření objednávky:"), "fOdUzavrena", "fDoUzavrena",
              "edAktUkoncena", today.addDays(-7), today, fOdUzavrena, fDoUzavrena, edAktUkoncena);
    QGroupBox* delivery =
        range("gbTerminDod", QStringLiteral("Termín dodání:"), "fOdTerminDod", "fDoTerminDod",
              "edChTerminDodAkt", today, today.addDays(7), fOdTerminDod, fDoTerminDod, edChTerminDodAkt);

    tlZavri = named(new QPushButton(QStringLiteral("Zavřít"), this), "tlZavri", QStringLiteral("Zavřít"));
    // Buttons in a QDialog are auto-default, so without this Return in the search box would also
    // press this button and close the window.
    tlZavri->setAutoDefault(false);
    connect(tlZavri, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    for (QGroupBox* g : {states, created, settled, delivery})
        layout->addWidget(g);
    layout->addWidget(tlZavri, 0, Qt::AlignRight);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QRadioButton* TFormFiltr::stateButton(int kind) const {
    switch (kind) {
    case kCompleted:
        return cdVyrizene;
    case kOpen:
        return chNevyrizene;
    case kCancelled:
        return chStornovane;
    case kOverdue:
        return chPoTerminu;
    default:
        return chVeskere;
    }
}

// The values are matched by position: creation, closing, delivery, each as from, to and active.
// Reordering them here would still compile but swap the ranges.
FilterRanges TFormFiltr::ranges() const {
    return {{fOdZalozeni->date(), fDoZalozeni->date(), edZalozenaAkt->isChecked()},
            {fOdUzavrena->date(), fDoUzavrena->date(), edAktUkoncena->isChecked()},
            {fOdTerminDod->date(), fDoTerminDod->date(), edChTerminDodAkt->isChecked()}};
}

void TFormFiltr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. The filter is applied again only when the program shows the window.
    if (!event->spontaneous())
        FormShow();
}

// Words typed but not yet applied when the window goes are applied as it goes, before the list that
// closes it switches the filter off.
void TFormFiltr::hideEvent(QHideEvent* event) {
    // A running timer means that the text has changed since the last search.
    if (searchPause_->isActive())
        searchChanged();
    QDialog::hideEvent(event);
}

// The common end of showing, range changes and searches. setChecked does not emit clicked, so the
// state has to be applied explicitly.
void TFormFiltr::FormShow() {
    const int kind = filter_.shownKind();
    stateButton(kind)->setChecked(true);
    applyState(kind);
}

void TFormFiltr::applyState(int kind) {
    if (kind == kOverdue) {
        // The overdue orders are never limited by the ranges.
        for (QCheckBox* box : {edZalozenaAkt, edAktUkoncena, edChTerminDodAkt}) {
            const QSignalBlocker quiet(box);
            // Only the tick is removed; the dates stay in the pickers.
            box->setChecked(false);
        }
    }
    // The date is read at each application, so a window left open past midnight passes the new
    // day, while the pickers keep their dates.
    filter_.apply(dm_.tabKalmorvaty, kind, clock::today());
}

void TFormFiltr::rangesChanged() {
    // The ranges must reach filter_ before FormShow, which applies it to the table.
    filter_.setRanges(ranges());
    FormShow();
}

void TFormFiltr::searchChanged() {
    // Return and hiding can come here while the timer still runs; unless stopped, it would repeat
    // the same search later.
    searchPause_->stop();
    filter_.setSearch(edHledat->text());
    FormShow();
}

} // namespace kv::orders
