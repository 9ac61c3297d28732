// TFormFiltr: the orders filter, shown beside the orders list without being modal. A search box,
// five state radio buttons and three date ranges, each with its "aktivní" box; every change is
// applied to the orders table's filter at once, the typing in the box after a short pause. The
// chosen state, the ranges' condition and the searched words outlive its showings.
#pragma once

#include "orderfilter.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace kv::data {
class TDM;
}

namespace kv::orders {

class TFormFiltr : public QDialog {
    Q_OBJECT
public:
    // The ranges start at today - 7 to today for creation and settling, today to today + 7 for
    // delivery, none of them active.
    explicit TFormFiltr(data::TDM& dm, QWidget* parent = nullptr);

    QLineEdit* edHledat;
    QRadioButton* chVeskere;
    QRadioButton* cdVyrizene;
    QRadioButton* chNevyrizene;
    QRadioButton* chStornovane;
    QRadioButton* chPoTerminu;
    QDateEdit* fOdZalozeni;
    QDateEdit* fDoZalozeni;
    QCheckBox* edZalozenaAkt;
    QDateEdit* fOdUzavrena;
    QDateEdit* fDoUzavrena;
    QCheckBox* edAktUkoncena;
    QDateEdit* fOdTerminDod;
    QDateEdit* fDoTerminDod;
    QCheckBox* edChTerminDodAkt;
    QPushButton* tlZavri;

    const OrdersFilter& filterState() const { return filter_; }

    // Showing: the remembered state's radio button is selected and the state applied.
    void FormShow();
    // A radio button's click: applies its state and remembers it.
    void applyState(int kind);
    // A picker changed or a box was clicked: the condition is rebuilt and the state re-applied.
    void rangesChanged();
    // The typed words are taken and the state re-applied with them; typing calls it after
    // kSearchPauseMs without a key, Enter at once.
    void searchChanged();
    static constexpr int kSearchPauseMs = 300;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QRadioButton* stateButton(int kind) const;
    FilterRanges ranges() const;

    data::TDM& dm_;
    OrdersFilter filter_;
    QTimer* searchPause_;
};

} // namespace kv::orders
