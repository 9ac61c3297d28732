// Making the orders tests' database and connecting the data module to it.
#include "ordersdatabase.h"

#include "base/programfolder.h"
#include "data/connectionui.h"
#include "tools/initdataserver.h"

#include <cstdio>
#include <stdexcept>

namespace kv::test {

// A connection that comes up but leaves any message in `ui` counts as failed too; `errors` is
// written only on failure.
std::unique_ptr<data::TDM> connectDataModule(QString* errors) {
    auto dm = std::make_unique<data::TDM>();
    data::UnattendedConnectionUi ui;
    if (!dm->DMCreate(ui) || !ui.messages.isEmpty()) {
        *errors = ui.messages;
        return nullptr;
    }
    return dm;
}

std::unique_ptr<data::TDM> connectStation(const QString& folder) {
    // Must come before connecting, which finds SERVER.INI through the current program folder.
    setProgramFolder(folder);
    QString errors;
    std::unique_ptr<data::TDM> dm = connectDataModule(&errors);
    if (!dm)
        std::fprintf(stderr, "%s\n", qPrintable(errors));
    return dm;
}

OrdersDatabase::OrdersDatabase(Engine engine)
    : db_(engine) {
    const tools::SetupResult made = tools::prepareDatabase(tools::requestFor(db_.params(), folder()));
    if (!made.ok)
        throw std::runtime_error(made.message.toStdString());
    setProgramFolder(folder());
    QString errors;
    dm_ = connectDataModule(&errors);
    if (!dm_) {
        // A constructor that throws never gets its destructor run, so the program folder is reset
        // here by hand.
        setProgramFolder({});
        throw std::runtime_error(errors.toStdString());
    }
}

// Reads over a separate connection, so an edit not yet posted in `dm_` does not show.
QStringList OrdersDatabase::storedOrder(const QString& number) const {
    auto station = otherStation();
    auto t = station->openTable(QStringLiteral("Kalmorvaty"));
    if (!t->locate(QStringLiteral("Cislo"), number))
        return {QStringLiteral("missing")};
    QStringList out;
    for (int i = 0; i < t->fieldCount(); ++i)
        out << t->field(i).name() + QLatin1Char('=') + t->field(i).asString();
    return out;
}

void OrdersDatabase::clearOrders() {
    store::Table& orders = dm_->tabKalmorvaty;
    // Drops a pending edit first, so that it cannot be posted after the delete.
    orders.cancel();
    orders.setFiltered(false);
    db_.admin().execute(QStringLiteral("DELETE FROM \"Kalmorvaty\""), {});
    // The delete bypassed this table object, so it must reload to let go of the deleted rows.
    orders.refresh();
}

OrdersDatabase::~OrdersDatabase() {
    // `dm_` is never null here, since the constructor throws when connecting fails.
    dm_->DMDestroy();
    dm_.reset();
    setProgramFolder({});
}

} // namespace kv::test
