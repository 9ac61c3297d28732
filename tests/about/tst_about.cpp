// The version information reader over real-shaped PE and ELF files made here and over the program
// itself, and the about window with its changes file.
#include "imagebuilder.h"

#include "about/changesfile.h"
#include "about/formabout.h"
#include "about/infgetversion.h"
#include "about/versionblock.h"
#include "about/versionresource.h"

#include "tests/support/accessiblenames.h"
#include "tests/support/testpaths.h"

#include "base/codec1250.h"
#include "base/programfolder.h"
#include "ui/scripteddialogs.h"
#include "ui/shellopen.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kv::about;
using kv::testing::buildElf;
using kv::testing::buildPe;

namespace {

VersionData czechData() {
    VersionData d;
    d.fixed.fileVersionMS = 0x00010002;
    d.fixed.fileVersionLS = 0x00030004;
    // The mask says which flag bits count. 0x3F covers the six lowest, so both bits set in the
    // next line are valid.
    d.fixed.flagsMask = 0x3F;
    d.fixed.flags = 0x02 | 0x20; // prerelease, special
    d.fixed.fileType = 1;
    // High word 4 is Windows NT and low word 4 is the Win32 API; aReadBlockFillsEveryProperty
    // expects the text made from this pair.
    d.fixed.fileOS = 0x00040004;
    // The table spells ProductName, the reader asks for "Productname".
    d.strings = {{"CompanyName", "Quelmarix"},        {"FileDescription", "Zkušební program"},
                 {"FileVersion", "1.2.3.4"},          {"InternalName", "zkouska"},
                 {"LegalCopyright", "© Quelmarix"},   {"LegalTrademarks", "Žádné"},
                 {"OriginalFilename", "zkouska.exe"}, {"ProductName", "Zkouška"},
                 {"Quelmarix_App", "vlastní klíč"},   {"ProductVersion", "1.2"},
                 {"Comments", "Příliš žluťoučký kůň"}};
    return d;
}

// Writes `bytes` as they are and returns the full path, or a null string when the file cannot be
// opened. An existing file of that name is truncated first, which changesFileIsReadAtEveryShowing
// uses to empty its file. The QFile closes on return, so the caller can read the content at once.
QString writeTemp(QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(bytes);
    return path;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data fills the rows
// for the slot of the same name. The program folder and the shell opener are process-wide, so the
// tests that set them put them back at their end.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void versionFilesAreReadOrRefused_data();
    void versionFilesAreReadOrRefused();
    void aReadBlockFillsEveryProperty();
    void fixedBlockRulesHold_data();
    void fixedBlockRulesHold();
    void aBlockWithoutTranslationHasNoTexts();
    void hostileBlocksAreAnsweredWithinTheirBytes();
    void ourProgramReadsItsOwnVersionBlock();
    void changesFileNameFollowsTheProgramsName();
    void aboutWindowShowsVersionAndChanges();
    void changesFileIsReadAtEveryShowing();
    void linksOpenMailAndWeb();
};

// The rows separate three answers. None means that no version block could be located, Unreadable
// that one was located or its tree entered but the bytes cannot be used, and Found that the block
// was read.
void TestAbout::versionFilesAreReadOrRefused_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    // Every PE and ELF row wraps this same block, so a differing status comes from the container
    // around it and not from the version data.
    const QByteArray block = writeVersionBlock(czechData());
    using kv::testing::ElfShape;
    using kv::testing::PeShape;
    QTest::newRow("PE32 with a version resource") << buildPe(block) << int(VersionResource::Found);
    QTest::newRow("PE32+ with a version resource")
        << buildPe(block, PeShape{.pe32plus = true}) << int(VersionResource::Found);
    QTest::newRow("PE without resources")
        << buildPe(block, PeShape{.withResources = false}) << int(VersionResource::None);
    // The resource tree itself is sound here, but its only type is 3 instead of 16, so the search
    // ends with None and no error.
    QTest::newRow("PE whose resources hold no version")
        << buildPe(block, PeShape{.typeId = 3}) << int(VersionResource::None);
    QTest::newRow("PE whose version data lies past the end")
        << buildPe(block, PeShape{.dataOutside = true}) << int(VersionResource::Unreadable);
    // Unlike the row before, the data starts inside the file; the size grown by 1 MiB carries its
    // end past the last byte. Start and length therefore both need checking.
    QTest::newRow("PE whose version data is longer than the file")
        << buildPe(block, PeShape{.sizeDelta = 0x100000}) << int(VersionResource::Unreadable);
    // Following the type entry leads back to the root, so a descent without a limit would never
    // finish. The row passes only if the reader stops and reports the tree as unreadable.
    QTest::newRow("PE whose resource tree loops to its root")
        << buildPe(block, PeShape{.loopToRoot = true}) << int(VersionResource::Unreadable);
    QTest::newRow("PE cut inside its headers") << buildPe(block).left(0x90) << int(VersionResource::None);
    // The cut takes half the block plus 16 bytes off the end of the file: for a block of 1000
    // bytes, 516 go. The headers and the resource tree still promise the full size, hence
    // Unreadable and not None.
    QTest::newRow("PE cut inside its version block")
        << buildPe(block).chopped(block.size() / 2 + 16) << int(VersionResource::Unreadable);
    QTest::newRow("ELF with our section") << buildElf(block) << int(VersionResource::Found);
    QTest::newRow("ELF without it") << buildElf(block, ElfShape{.withSection = false})
                                    << int(VersionResource::None);
    QTest::newRow("ELF whose section lies past the end")
        << buildElf(block, ElfShape{.offsetDelta = 1u << 20}) << int(VersionResource::Unreadable);
    QTest::newRow("ELF whose section has no bytes")
        << buildElf(block, ElfShape{.noBits = true}) << int(VersionResource::Unreadable);
    // Sections are recognised by name. With the name table not found at index 9 our section cannot
    // be identified, so the answer is None although its bytes are present.
    QTest::newRow("ELF whose name table index is wrong")
        << buildElf(block, ElfShape{.strtabIndex = 9}) << int(VersionResource::None);
    QTest::newRow("ELF cut short") << buildElf(block).left(100) << int(VersionResource::None);
    // The text begins with the two letters that open a PE file, so those alone must not make the
    // reader treat it as a damaged program.
    QTest::newRow("plain text") << QByteArray("MZ is not enough for a program\n")
                                << int(VersionResource::None);
    QTest::newRow("empty file") << QByteArray() << int(VersionResource::None);
}

void TestAbout::versionFilesAreReadOrRefused() {
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString path = writeTemp(dir, QStringLiteral("program"), file);
    // The low-level reader is checked first, so a failure here points at the file parsing and not
    // at TInfGetVersion.
    QCOMPARE(int(readVersionResource(path).status), status);

    // The reader's results: true and texts for a block, true and empty texts without one, the one
    // message and false with nothing changed for a block that cannot be read.
    kv::ui::ScriptedDialogs dialogs;
    TInfGetVersion gv;
    // Both fields get a value before loading, which lets the checks below tell a field that was
    // cleared from one that was never touched.
    gv.ProductName = QStringLiteral("before");
    gv.Signatur = QStringLiteral("kept");
    const bool ok = gv.Load(path);
    QCOMPARE(ok, status != VersionResource::Unreadable);
    if (status == VersionResource::Unreadable) {
        QCOMPARE(dialogs.calls.size(), 1);
        QCOMPARE(dialogs.calls[0].text, QStringLiteral("Could not obtain version information."));
        QCOMPARE(dialogs.calls[0].caption, QStringLiteral("Error"));
        QCOMPARE(gv.ProductName, QStringLiteral("before"));
    } else {
        QVERIFY(dialogs.calls.isEmpty());
        QCOMPARE(gv.ProductName, status == VersionResource::Found ? QStringLiteral("Zkouška") : QString());
        // Without a block the texts are emptied but the fixed fields are left alone, so the
        // signature keeps its earlier value. With one it is the standard 0xFEEF04BD, written in
        // decimal.
        QCOMPARE(gv.Signatur,
                 status == VersionResource::Found ? QStringLiteral("4277077181") : QStringLiteral("kept"));
    }
}

void TestAbout::aReadBlockFillsEveryProperty() {
    QTemporaryDir dir;
    const QString path =
        writeTemp(dir, QStringLiteral("zkouska.exe"), buildPe(writeVersionBlock(czechData())));
    TInfGetVersion gv;
    // The version block has no entry for this field. It is set before loading to show below that
    // Load leaves it as it was.
    gv.OSVersion = QStringLiteral("Windows 95, 98 , Mil, NT");
    QVERIFY(gv.Load(path));
    QCOMPARE(gv.CompanyName, QStringLiteral("Quelmarix"));
    QCOMPARE(gv.FileDescription, QStringLiteral("Zkušební program"));
    QCOMPARE(gv.FileVersion, QStringLiteral("1.2.3.4"));
    QCOMPARE(gv.InternalName, QStringLiteral("zkouska"));
    QCOMPARE(gv.LegalCopyright, QStringLiteral("© Quelmarix"));
    QCOMPARE(gv.LegalTrademark, QStringLiteral("Žádné"));
    QCOMPARE(gv.OriginalFilename, QStringLiteral("zkouska.exe"));
    QCOMPARE(gv.ProductName, QStringLiteral("Zkouška"));
    QCOMPARE(gv.Quelmarix_App, QStringLiteral("vlastní klíč"));
    QCOMPARE(gv.ProductVersion, QStringLiteral("1.2"));
    QCOMPARE(gv.Comments, QStringLiteral("Příliš žluťoučký kůň"));
    QCOMPARE(gv.OSVersion, QStringLiteral("Windows 95, 98 , Mil, NT"));
    // The structure version 0x00010000 appears as a plain decimal number, not as 1.0.
    QCOMPARE(gv.StructVer, QStringLiteral("65536"));
    QCOMPARE(gv.FileType, QStringLiteral("Application"));
    QCOMPARE(gv.OpSystem, QStringLiteral("Designed for Win32 API, running on Windows/NT"));
    // Flags 0x22 under mask 0x3F leave exactly the bits 0x02 and 0x20, so these two are true and
    // the others false.
    QVERIFY(gv.BuildInfo.isPrerelease && gv.BuildInfo.isSpecial);
    QVERIFY(!gv.BuildInfo.isDebug && !gv.BuildInfo.isPatch && !gv.BuildInfo.isPrivate);
    // The path the reader builds for a key, as the platform's query takes it.
    const QByteArray block = writeVersionBlock(czechData());
    const VersionBlock view(block.constData(), block.size());
    // The middle part of the path is the translation in hexadecimal: language 0405 is Czech, and
    // code page 04E2 is 1250.
    QCOMPARE(view.queryText(QStringLiteral("\\StringFileInfo\\040504E2\\FileVersion")),
             QStringLiteral("1.2.3.4"));
}

void TestAbout::fixedBlockRulesHold_data() {
    QTest::addColumn<uint32_t>("mask");
    QTest::addColumn<uint32_t>("flags");
    QTest::addColumn<uint32_t>("type");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("typeText");
    QTest::newRow("debug flag set and unmasked") << 0x3Fu << 0x01u << 1u << true << "Application";
    // A flag counts only where the mask has its bit: 0x01 & 0x3E is 0, so the build is not a debug
    // one although the flag is set.
    QTest::newRow("debug flag set but masked off") << 0x3Eu << 0x01u << 2u << false << "DLL";
    QTest::newRow("file type 6 is unknown") << 0x3Fu << 0u << 6u << false << "Unknown";
    QTest::newRow("static library") << 0x3Fu << 0u << 7u << false << "Static library";
}

void TestAbout::fixedBlockRulesHold() {
    QFETCH(uint32_t, mask);
    QFETCH(uint32_t, flags);
    QFETCH(uint32_t, type);
    QFETCH(bool, debug);
    QFETCH(QString, typeText);
    VersionData d = czechData();
    d.fixed.flagsMask = mask;
    d.fixed.flags = flags;
    d.fixed.fileType = type;
    // A system value without a text of its own; each row expects Unknown for it, whatever its file
    // type.
    d.fixed.fileOS = 0x00050000;
    QTemporaryDir dir;
    TInfGetVersion gv;
    // The file is called just "f", so it must be recognised by its content and not by an
    // extension.
    QVERIFY(gv.Load(writeTemp(dir, QStringLiteral("f"), buildPe(writeVersionBlock(d)))));
    QCOMPARE(gv.BuildInfo.isDebug, debug);
    QCOMPARE(gv.FileType, typeText);
    QCOMPARE(gv.OpSystem, QStringLiteral("Unknown"));
}

// The translation names the language and code page used to look up the texts. Without it they come
// out empty, yet Load succeeds and the fixed part is still read.
void TestAbout::aBlockWithoutTranslationHasNoTexts() {
    VersionData d = czechData();
    d.withTranslation = false;
    QTemporaryDir dir;
    TInfGetVersion gv;
    gv.ProductName = QStringLiteral("old");
    QVERIFY(gv.Load(writeTemp(dir, QStringLiteral("f"), buildPe(writeVersionBlock(d)))));
    QCOMPARE(gv.ProductName, QString());
    QCOMPARE(gv.Signatur, QStringLiteral("4277077181"));
    // An empty path and a file that does not exist both make Load return false, unlike an existing
    // file without a version block.
    QVERIFY(!gv.Load(QString()));
    QVERIFY(!gv.Load(dir.filePath(QStringLiteral("missing"))));
}

void TestAbout::hostileBlocksAreAnsweredWithinTheirBytes() {
    const QByteArray good = writeVersionBlock(czechData());
    // Every cut of the block and every byte set to 0 or 0xFF in its first nodes is answered without
    // reading outside the bytes (the sanitizer build checks that) and without hanging.
    for (qsizetype cut = 0; cut < good.size(); cut += 7) {
        // Steps of 7 give cuts at 0, 7, 14 and 21, whose remainders by 4 are 0, 3, 2 and 1, so the
        // block ends at every alignment of its 4-byte padding.
        const QByteArray part = good.left(cut);
        const VersionBlock b(part.constData(), part.size());
        (void)b.queryText(QStringLiteral("\\StringFileInfo\\040504E2\\Comments"));
        (void)b.fixedInfo();
    }
    for (qsizetype at = 0; at < 200; ++at)
        for (char v : {'\0', '\xFF'}) {
            // A fresh copy each time keeps the damage to one byte; otherwise earlier changes would
            // pile up and hide which byte matters.
            QByteArray bad = good;
            bad[at] = v;
            const VersionBlock b(bad.constData(), bad.size());
            (void)b.queryText(QStringLiteral("\\StringFileInfo\\040504E2\\Comments"));
            (void)b.queryBinary(QStringLiteral("\\VarFileInfo\\Translation"));
        }
    // A child claiming length 0 would keep a walk in place; it ends the walk.
    QByteArray zero = good;
    // Offset 92 is the length field of the root's first child: 6 bytes of header and 32 of key
    // make 38, padded to 40, and the fixed information takes 52 more.
    qToLittleEndian<uint16_t>(0, zero.data() + 92);
    QCOMPARE(VersionBlock(zero.constData(), zero.size()).queryText(QStringLiteral("\\VarFileInfo\\X")),
             std::nullopt);
}

void TestAbout::ourProgramReadsItsOwnVersionBlock() {
    TInfGetVersion gv;
    // The path of the built program comes from the environment, so this test needs KV_PROGRAM_PATH
    // set to a program that carries its version block.
    QVERIFY(gv.Load(kv::test::pathFromEnvironment("KV_PROGRAM_PATH")));
    QCOMPARE(gv.ProductName, QStringLiteral("Kalmorvaty"));
    // Both versions are compared with the build's own constant, so the embedded block has to
    // follow each change of the project version.
    QCOMPARE(gv.FileVersion, QStringLiteral(KV_PROJECT_VERSION));
    QCOMPARE(gv.ProductVersion, QStringLiteral(KV_PROJECT_VERSION));
    QCOMPARE(gv.InternalName, QStringLiteral("Kalmorvaty"));
    QCOMPARE(gv.OriginalFilename, QStringLiteral("Kalmorvaty"));
    QCOMPARE(gv.CompanyName, QStringLiteral("Quelmarix"));
    QVERIFY(!gv.LegalCopyright.isEmpty() && !gv.LegalTrademark.isEmpty() && !gv.Comments.isEmpty());
    QVERIFY(!gv.Quelmarix_App.isEmpty() && !gv.FileDescription.isEmpty());
    QCOMPARE(gv.Signatur, QStringLiteral("4277077181"));
    QCOMPARE(gv.FileType, QStringLiteral("Application"));
    // Without the section, the test program itself has no version block.
    QCOMPARE(readVersionResource(QCoreApplication::applicationFilePath()).status, VersionResource::None);
}

// The folder comes from the first argument and only the base name from the second: /usr/bin is
// ignored, and an .exe extension is replaced rather than kept.
void TestAbout::changesFileNameFollowsTheProgramsName() {
    QCOMPARE(changesFilePath(QStringLiteral("/opt/k/"), QStringLiteral("/usr/bin/Kalmorvaty")),
             QStringLiteral("/opt/k/Kalmorvaty.zme"));
    QCOMPARE(changesFilePath(QStringLiteral("/opt/k/"), QStringLiteral("/opt/k/Objednavky.exe")),
             QStringLiteral("/opt/k/Objednavky.zme"));
}

void TestAbout::aboutWindowShowsVersionAndChanges() {
    QTemporaryDir dir;
    // Points the program at an empty folder, so the window cannot pick up a real changes file.
    kv::setProgramFolder(dir.path());
    auto object = createAboutWindow();
    // `object` keeps ownership and `form` only borrows it. The cast gives null for another type,
    // which the next check stops on before the pointer is used.
    auto* form = qobject_cast<TFormAbout*>(object.get());
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("O programu...."));
    QCOMPARE(form->size(), QSize(483, 469));
    QVERIFY(form->windowFlags().testFlag(Qt::Tool));
    QCOMPARE(kv::test::unnamedControls(*form), QStringList());
    QCOMPARE(form->valueBox(QStringLiteral("Zkompilováno:"))->text(), QStringLiteral("12.08.2004 12:15:20"));
    // This text appears although the test program has no version block, so the window supplies it
    // itself.
    QCOMPARE(form->valueBox(QStringLiteral("Verze systému:"))->text(),
             QStringLiteral("Windows 95, 98 , Mil, NT"));
    QCOMPARE(form->valueBox(QStringLiteral("Název produktu:"))->text(),
             QString()); // this program has no block

    // isVisible is false for any child of a hidden window, so the panels can be told apart only
    // after the window is shown.
    form->show();
    QVERIFY(form->panOProg->isVisible());
    QVERIFY(!form->PanZmeny->isVisible());
    form->tlZmeny->click();
    QVERIFY(!form->panOProg->isVisible());
    QVERIFY(form->PanZmeny->isVisible());
    // QFont::family returns the family asked for, not the one substituted, so this holds on
    // systems without that font.
    QCOMPARE(form->Zmeny->font().family(), QStringLiteral("Courier New"));
    // Closing only hides the window; the object must survive, as it is shown again below.
    form->tlZavrit->click();
    QVERIFY(!form->isVisible());
    form->show(); // the panel of the last showing stays
    QVERIFY(form->PanZmeny->isVisible());
    form->tlProgram->click();
    QVERIFY(form->panOProg->isVisible());
    kv::setProgramFolder({});
}

void TestAbout::changesFileIsReadAtEveryShowing() {
    QTemporaryDir dir;
    kv::setProgramFolder(dir.path());
    // The window looks for the file under the running program's base name, which here is the test
    // program's.
    const QString name =
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".zme");
    writeTemp(dir, name, kv::toCp1250(QStringLiteral("Verze 1.0\r\n- Změny v tisku\r\n")));
    TFormAbout form;
    form.show();
    // The file's Windows-1250 bytes come back as Czech text, CR LF becomes a single line feed, and
    // the final line end leaves no empty line.
    QCOMPARE(form.Zmeny->toPlainText(), QStringLiteral("Verze 1.0\n- Změny v tisku"));
    form.hide();
    // Truncates the file to nothing but leaves it in place, which must be told apart from a
    // missing file.
    writeTemp(dir, name, {});
    form.show();
    QCOMPARE(form.Zmeny->toPlainText(), QString()); // empty, not the not-found line
    form.hide();
    QFile::remove(dir.filePath(name));
    form.show();
    form.hide();
    // Shown a second time without the file: the text must still be one single line, so each
    // showing replaces the content instead of adding to it.
    form.show();
    QCOMPARE(form.Zmeny->toPlainText(), QStringLiteral("Soubor \"%1\" nenalezen!").arg(name));
    kv::setProgramFolder({});
}

void TestAbout::linksOpenMailAndWeb() {
    QList<QUrl> opened;
    // Collects the addresses instead of starting a mail program or browser. The lambda holds
    // `opened` by reference, so it must be uninstalled before that list goes out of scope.
    kv::ui::setShellOpener([&](const QUrl& u) { opened << u; });
    TFormAbout form;
    form.show();
    // The order here fixes the indexes checked below: 0 and 1 are the mail label and its picture,
    // 2 and 3 the web label and its picture.
    for (const char* name : {"labEmail", "ImgLogo", "labWeb", "ImgWeb"}) {
        auto* l = form.findChild<QLabel*>(QLatin1String(name));
        QVERIFY(l);
        QTest::mouseClick(l, Qt::LeftButton);
    }
    kv::ui::setShellOpener({});
    // Four clicks must give exactly four openings, so a label that opens nothing or opens twice is
    // noticed before the entries are indexed.
    QCOMPARE(opened.size(), 4);
    QCOMPARE(opened[0], QUrl(QStringLiteral("mailto:kalmorvaty@quelmarix.cz")));
    QCOMPARE(opened[1], opened[0]);
    QCOMPARE(opened[2].scheme(), QStringLiteral("https"));
    QCOMPARE(opened[3], opened[2]);
}

// Creates the application object the windows need and runs the slots. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
