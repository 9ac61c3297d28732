// Filling a new order from a stored one.
#include "orderagain.h"

#include "data/store/table.h"

namespace kv::orders {

// An order number is year/month/sequence/initials; initials may hold anything but their place.
QString initialsOfNumber(const QString& number) {
    // Section 3 runs to the end of the string, so a slash within the initials survives:
    // "2026/12/00001/J/N" gives "J/N".
    return number.count(QLatin1Char('/')) >= 3 ? number.section(QLatin1Char('/'), 3) : QString();
}

RepeatedOrder orderAgain(store::Table& orders, store::Table& settings, const QDate& today) {
    // Reads the table's current row at each call, so the cursor must stay on the repeated order
    // until the last field is taken.
    auto text = [&orders](const char* field) { return orders.fieldByName(QLatin1String(field)).asString(); };
    RepeatedOrder r;
    NewOrderEntries& e = r.entries;
    e.issued = today;
    e.due = deliveryDate(settings, today);
    e.payment = text("Zpusob_platby");
    e.transport = text("Doprava");
    e.orderer = text("Objednal");
    e.function = text("Funkce");
    e.phone = text("Telefon");
    e.email = text("Email");
    e.initials = initialsOfNumber(text("Cislo"));
    e.supplier = text("Dod_firma");
    e.contact = text("Dod_osoba");
    e.street = text("Dod_ulice");
    e.town = text("Dod_Obec");
    e.postcode = text("Dod_PSC");
    e.text = text("Text");
    // Pairs go first: replacing single CRs before them would turn "a\r\nb" into "a\n\nb", adding
    // an empty line.
    e.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    e.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Must follow the five supplier assignments above, since the boxes are taken from the entries
    // as they stand now.
    r.supplier.boxes = supplierBoxes(e);
    r.supplier.telephone = text("Dod_Telefon");
    r.supplier.email = text("Dod_email");
    return r;
}

} // namespace kv::orders
