// Ten stations on one PostgreSQL server (KV_TEST_PG) doing a clerk's work in a loop, against one
// station alone on the same database: open the orders list, change the filter state, page through
// the list, open an order's details, complete an order, issue an order number. Each step of each
// station is timed; the lines compare the 99th percentile of every step with ten stations against
// one station's. A clerk looks at what each step shows before the next one, so each station pauses
// between steps. Every number issued is checked for duplicates and every message a clerk would
// have seen (a lock, a failed save, a numbering error) is counted.
#include "benchcase.h"
#include "benchdatamodule.h"
#include "ordersdb.h"
#include "serverdatabase.h"
#include "stationprocesses.h"

#include "data/ordernumber.h"
#include "orders/formfiltr.h"
#include "orders/formseznamobj.h"
#include "orders/orderfilter.h"
#include "orders/ordersettle.h"
#include "ui/scripteddialogs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace kv::bench {
namespace {

constexpr int kClerkStations = 10;
constexpr int kRunMs = 90000;
constexpr int kPauseMs = 250;
constexpr int kPages = 5;

const char* const kSteps[] = {"open the list", "change the filter state", "next page", "open an order's details",
                              "complete an order", "issue an order number"};

class CountingUi : public data::OrderNumberUi {
public:
    void setBusy(bool) override {}
    void showError(const QString& text) override { errors << text; }
    void pause(int milliseconds) override { QThread::msleep(milliseconds); }
    QStringList errors;
};

// "--child stations-clerk FOLDER MS GO INITIALS": a clerk's loop for MS milliseconds from the moment
// GO exists; prints "step <n> <ms>" per step after the first round, "number <n>" per number and
// "message <text>" per message shown.
const ChildRegistrar clerkChild("stations-clerk", [](const QStringList& args) {
    std::unique_ptr<data::TDM> dm = connectDataModule(args.value(0));
    const int ms = args.value(1).toInt();
    const QString initials = args.value(3);
    const int station = initials.mid(1).toInt();
    ui::ScriptedDialogs dialogs; // a clerk answers Yes to "complete this order?"
    CountingUi numberUi;
    store::Table& t = dm->tabKalmorvaty;
    orders::TFormFiltr filter(*dm);
    QStringList out;
    QElapsedTimer clock;
    int round = 0;
    // The first round meets the server's and the system's caches cold, as no clerk's day after the
    // first minutes does: it is not timed.
    auto timed = [&](int step, const std::function<void()>& work) {
        clock.start();
        work();
        if (round > 0)
            out << QStringLiteral("step %1 %2").arg(step).arg(double(clock.nsecsElapsed()) / 1e6, 0, 'f', 3);
        QThread::msleep(kPauseMs);
    };
    readyThenWait(args.value(2));
    QElapsedTimer run;
    run.start();
    for (; run.elapsed() < ms; ++round) {
        std::unique_ptr<orders::TFormSeznamObj> list;
        QImage image;
        timed(0, [&] {
            t.setFilterView(QStringLiteral("Vyrizena='False'"), true);
            list = std::make_unique<orders::TFormSeznamObj>(*dm);
            list->resize(1000, 800);
            list->show();
            image = QImage(list->GridUkazObj->size(), QImage::Format_ARGB32_Premultiplied);
            list->GridUkazObj->render(&image);
        });
        timed(1, [&] {
            filter.applyState(orders::kCompleted);
            list->GridUkazObj->render(&image);
        });
        timed(1, [&] {
            filter.applyState(orders::kOpen);
            list->GridUkazObj->render(&image);
        });
        for (int page = 0; page < kPages; ++page)
            timed(2, [&] {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
                QCoreApplication::sendEvent(list->GridUkazObj, &key);
                list->GridUkazObj->render(&image);
            });
        // Each station works on orders of its own stretch of the list, as clerks of different
        // suppliers would.
        t.moveTo(t.recNo() + station * 37 + round % 7);
        timed(3, [&] {
            list->PageControl1->setCurrentWidget(list->tabParametry);
            QImage details(list->tabParametry->size(), QImage::Format_ARGB32_Premultiplied);
            list->tabParametry->render(&details);
        });
        list->PageControl1->setCurrentWidget(list->TabSheet1);
        timed(4, [&] { orders::settleOrder(t, orders::Settle::Complete, list.get()); });
        timed(5, [&] {
            const QString number = dm->NextOrderNumber(initials, numberUi);
            out << QStringLiteral("number ") + (number.isEmpty() ? QStringLiteral("(none)") : number);
        });
        list->close();
    }
    for (const ui::RecordedCall& call : dialogs.calls)
        if (call.style != ui::MsgStyle::Confirmation)
            out << QStringLiteral("message ") + call.text;
    for (const QString& error : numberUi.errors)
        out << QStringLiteral("message ") + error;
    std::printf("%s\n", qPrintable(out.join(QLatin1Char('\n'))));
    return 0;
});

double percentile(QList<double> values, double p) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min<qsizetype>(values.size() - 1, qsizetype(p * double(values.size())))];
}

struct Run {
    QHash<int, QList<double>> steps;
    QStringList numbers;
    QStringList messages;
};

Run runClerks(int stations, const QString& folder) {
    const QString go = folder + QLatin1String("go");
    Run r;
    for (const QString& line : runStations(stations, QStringLiteral("stations-clerk"),
                                           {folder, QString::number(kRunMs), go}, go, kRunMs + 120000)) {
        if (line.startsWith(QLatin1String("step ")))
            r.steps[line.section(QLatin1Char(' '), 1, 1).toInt()] << line.section(QLatin1Char(' '), 2, 2).toDouble();
        else if (line.startsWith(QLatin1String("number ")))
            r.numbers << line.mid(7);
        else if (line.startsWith(QLatin1String("message ")))
            r.messages << line.mid(8);
    }
    return r;
}

} // namespace

KV_BENCH_CASE("stations") {
    if (!ServerDatabase::available("stations"))
        return;
    ServerDatabase db(QStringLiteral("stations"));
    {
        auto backend = store::openBackend(db.params);
        std::printf("filling %d orders (PostgreSQL)...\n", options.rows);
        std::fflush(stdout);
        fillOrders(*backend, options.rows);
        // Vacuumed now, the server's autovacuum does not clear the new table while one station alone
        // is measured, and leaves the ten stations after it a table it has already cleared.
        backend->execute(QStringLiteral("VACUUM ANALYZE"));
    }
    const QString folder = options.workDir + QLatin1String("/stations/");
    QDir().mkpath(folder);
    writeServerIni(folder, db.server());

    const Run alone = runClerks(1, folder);
    const Run together = runClerks(kClerkStations, folder);
    std::printf("stations: step, samples alone / with %d, median alone, p99 alone, median with %d, p99 with %d (ms)\n",
                kClerkStations, kClerkStations, kClerkStations);
    for (int step = 0; step < int(std::size(kSteps)); ++step) {
        const QList<double>& a = alone.steps.value(step);
        const QList<double>& b = together.steps.value(step);
        std::printf("stations: %-26s %5lld / %5lld %9.2f %9.2f %9.2f %9.2f\n", kSteps[step],
                    static_cast<long long>(a.size()), static_cast<long long>(b.size()), percentile(a, 0.5),
                    percentile(a, 0.99), percentile(b, 0.5), percentile(b, 0.99));
        report(QStringLiteral("stations %1, p99 with %2 stations (baseline: one station)")
                   .arg(QLatin1String(kSteps[step]))
                   .arg(kClerkStations),
               percentile(b, 0.99), percentile(a, 0.99));
    }
    const QStringList numbers = alone.numbers + together.numbers;
    const qsizetype issued = numbers.size() - numbers.count(QStringLiteral("(none)"));
    QSet<QString> unique(numbers.begin(), numbers.end());
    unique.remove(QStringLiteral("(none)"));
    std::printf("stations: %lld numbers issued, %lld duplicates, %lld messages a clerk saw\n",
                static_cast<long long>(issued), static_cast<long long>(issued - unique.size()),
                static_cast<long long>(alone.messages.size() + together.messages.size()));
    for (const QString& m : alone.messages + together.messages)
        std::printf("stations message: %s\n", qPrintable(m));
    std::fflush(stdout);
}

} // namespace kv::bench
