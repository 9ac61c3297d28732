// The set-up program's window: it starts from SERVER.INI when the file is there, refuses a database
// of an earlier version with the version message unless the conversion box is ticked, and converts it
// when it is. With KV_WINDOW_SHOTS set, a picture of the window is saved into that folder.
#include "tests/support/legacydatabase.h"

#include "base/iniprofile.h"
#include "data/schemaversion.h"
#include "data/serversettings.h"
#include "tools/initdataserverdialog.h"
#include "ui/scripteddialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kv;

namespace {

// createMissing stays at its default here. The test sets it itself for the one opening that makes
// the database, so the later openings that read the version do not ask for a new one.
store::ConnectParams embedded(const QString& folder) {
    store::ConnectParams p;
    p.folder = folder;
    p.database = QStringLiteral("Kalmorvaty");
    return p;
}

// click() runs the connected slots before it returns, so the messages and the window's result can
// be checked right after this call.
void prepare(tools::InitDataServerDialog& window) {
    window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

} // namespace

class TestSetupProgramWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString folder_;

private Q_SLOTS:
    // The folder carries the name of the running test function, so one test does not find the
    // database or SERVER.INI of another. The slash at the end matters, because the file name is
    // appended to folder_ directly.
    void init() {
        folder_ = dir_.path() + QStringLiteral("/%1/").arg(QTest::currentTestFunction());
        QDir().mkpath(folder_);
    }

    void startsFromServerIniAndConvertsOnlyWhenTicked() {
        {
            // The opened backend is a temporary that is gone at the end of its statement, before
            // the window opens the same database.
            store::ConnectParams p = embedded(folder_);
            p.createMissing = true;
            test::createVersion1Schema(*store::openBackend(p), test::Engine::Sqlite);
        }
        // The settings must be written before the window is constructed, because the test reads
        // them back from its fields straight afterwards. HESLO goes in encoded and has to appear
        // decoded.
        IniProfile ini(folder_ + QLatin1String("SERVER.INI"));
        ini.writeString(QStringLiteral("SERVER"), QStringLiteral("LOGIN"), QStringLiteral("správce"));
        ini.writeString(QStringLiteral("SERVER"), QStringLiteral("HESLO"),
                        data::encodeHeslo(QStringLiteral("tajné")));
        ui::ScriptedDialogs dialogs;
        tools::InitDataServerDialog window(folder_, false);
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("edLogin"))->text(), QStringLiteral("správce"));
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("edHeslo"))->text(), QStringLiteral("tajné"));
        QVERIFY(window.findChild<QRadioButton*>(QStringLiteral("rbEmbedded"))->isChecked());
        auto* upgrade = window.findChild<QCheckBox*>(QStringLiteral("chUpgrade"));
        QVERIFY(!upgrade->isChecked());
        if (!qEnvironmentVariableIsEmpty("KV_WINDOW_SHOTS")) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.grab().save(qEnvironmentVariable("KV_WINDOW_SHOTS") +
                               QLatin1String("/initdataserver.png"));
        }

        prepare(window);
        QCOMPARE(dialogs.messages(),
                 QStringList{data::versionMismatchMessage(QStringLiteral("Kalmorvaty"), 1)});
        QCOMPARE(dialogs.calls[0].style, ui::MsgStyle::Error);
        QVERIFY(window.result() != QDialog::Accepted);
        // The version is read through a newly opened backend, so it shows what the database holds
        // after the refusal and not what the window remembers.
        QCOMPARE(data::databaseVersion(*store::openBackend(embedded(folder_))), 1);

        // The same window is used again, so a refusal must leave it ready for another try. The
        // recorded calls add up: the refusal is calls[0] and the conversion report calls[1].
        upgrade->setChecked(true);
        prepare(window);
        QCOMPARE(dialogs.calls.size(), 2);
        QCOMPARE(dialogs.calls[1].style, ui::MsgStyle::Information);
        QVERIFY2(
            dialogs.calls[1].text.contains(QStringLiteral("z verze 1 na verzi %1").arg(data::kSchemaVersion)),
            qPrintable(dialogs.calls[1].text));
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(data::databaseVersion(*store::openBackend(embedded(folder_))), data::kSchemaVersion);
    }

    // No SERVER.INI is written in this test, so the database name in the window is the one it
    // starts with by itself.
    void upgradeOptionStartsWithTheBoxTicked() {
        tools::InitDataServerDialog window(folder_, true);
        QVERIFY(window.findChild<QCheckBox*>(QStringLiteral("chUpgrade"))->isChecked());
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("edDatabaze"))->text(),
                 QStringLiteral("Kalmorvaty"));
    }
};

QTEST_MAIN(TestSetupProgramWindow)
#include "tst_setupprogramwindow.moc"
