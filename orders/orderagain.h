// "Objednat znovu" without its windows: the entries of a new order that repeats a stored one, as the
// new order window shows them before the clerk changes anything.
#pragma once

#include "neworder.h"

#include <QDate>

namespace kv::store {
class Table;
}

namespace kv::orders {

struct RepeatedOrder {
    NewOrderEntries entries;
    // The old order's supplier as if picked again: its telephone and e-mail are stored with the new
    // order while the supplier's boxes hold what they were given (supplierContact()).
    PickedSupplier supplier;
};

// The initials at the end of an order number ("2026/12/00001/JN" gives "JN", a leading blank kept);
// empty for a number of another form.
QString initialsOfNumber(const QString& number);

// The current order of `orders` repeated: payment, transport, orderer with function, telephone,
// e-mail and the initials of its number, the supplier with contact, street, town and postcode, and
// the text (line breaks as "\n"); issued today and due by the settings' lead time, as any new order.
// Reads only; throws store::StoreError when the orders table cannot be read.
RepeatedOrder orderAgain(store::Table& orders, store::Table& settings, const QDate& today);

} // namespace kv::orders
