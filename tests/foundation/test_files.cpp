// The shared file and folder routines.
#include "reporter_fixture.h"

#include "foundation/files.h"
#include "platform/forms/MsgBox.h"

#include <QDir>
#include <QFileInfo>

using namespace VareZevYht2;
using VareZevYhteinen::fe_PaljasHakemisto;
namespace hook = platform::forms::testhook;

namespace {

// Checks the file and folder routines against real files in small trees built under the fixture's
// root folder. A test prepares its tree with make and touch, calls the routines, then compares
// return values, the bytes on disk, the message boxes shown and the log text. Answers for message
// boxes and the expectation of an error report must be set up before the call that needs them,
// since the box opens inside that call. The company deletion tests share the same helpers and add
// one that queues the answers to the two questions.
class Files : public ReporterFixture {
protected:
    // mkpath creates the parents too, so make(root + "/Yritys/ali") also gives /Yritys. A folder
    // that is there already is accepted. The path comes back so that a test can create and name a
    // folder in one step.
    QString make(const QString &folder)
    {
        QDir().mkpath(folder);
        return folder;
    }
    // The default content is exactly three bytes, and the length check in ExistenceTests counts on
    // that. On a path that exists it replaces the content, which later tests use to change a file
    // between calls.
    void touch(const QString &path, const QByteArray &bytes = "x\r\n") { writeBytes(path, bytes); }
};

TEST_F(Files, ExistenceTests)
{
    const QString d = make(root + QStringLiteral("/yritys"));
    touch(d + QStringLiteral("/ARKISTO.QAS"));
    touch(d + QStringLiteral("/.piilo.oma"));
    make(d + QStringLiteral("/ali.qas"));
    // The first argument is the target. Nothing creates ei_ole, so rikki.oma is a link that shows
    // up in the folder but leads to no file.
    QFile::link(d + QStringLiteral("/ei_ole"), d + QStringLiteral("/rikki.oma"));

    struct Case {
        QString path;
        bool expected;
    };
    // The folder holds one plain visible file, ARKISTO.QAS. "*.qas" also fits the folder ali.qas,
    // but the file is what makes it true. "*.oma" fits only the hidden .piilo.oma and the broken
    // link, so it is false although two names match.
    const Case cases[] = {
        {QString(), false},
        {d + QStringLiteral("/*.qas"), true},            // wildcards match ignoring case
        {d + QStringLiteral("/arkisto.qas"), true},      // so do plain names
        {d + QStringLiteral("/arkisto.q?s"), true},
        {d + QStringLiteral("/*.tmp"), false},
        {d + QStringLiteral("/.piilo.oma"), false},      // hidden
        {d + QStringLiteral("/*.oma"), false},
        {d + QStringLiteral("/ali.qas"), false},         // a folder
        {d + QStringLiteral("/rikki.oma"), false},       // a link to nothing
        {d, false},
        {root + QStringLiteral("/puuttuu/*.qas"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fe_OnkoTiedosto(c.path), c.expected) << c.path.toStdString();

    EXPECT_TRUE(fe_OnkoHakemisto(d));
    EXPECT_TRUE(fe_OnkoHakemisto(d + u'/'));
    // The folder was created as "yritys", so a folder name is also found when only its case
    // differs.
    EXPECT_TRUE(fe_OnkoHakemisto(root + QStringLiteral("/YRITYS")));
    EXPECT_FALSE(fe_OnkoHakemisto(root + QStringLiteral("/puuttuu")));
    EXPECT_FALSE(fe_OnkoHakemisto(QString()));
    EXPECT_TRUE(fe_HakemistoonPaasee(d));
    // The path exists but is a file, so being able to enter a folder is more than the path
    // existing. fe_VoikoAvata below is the reverse: true for the file, false for the folder.
    EXPECT_FALSE(fe_HakemistoonPaasee(d + QStringLiteral("/ARKISTO.QAS")));
    EXPECT_TRUE(fe_VoikoAvata(d + QStringLiteral("/arkisto.qas")));
    EXPECT_FALSE(fe_VoikoAvata(d));
    EXPECT_EQ(fe_TiedostonPituus(d + QStringLiteral("/ARKISTO.QAS")), 3);
    // A missing file gives 0 rather than an error, so a caller cannot tell it from an empty file
    // by the length alone.
    EXPECT_EQ(fe_TiedostonPituus(d + QStringLiteral("/puuttuu")), 0);
}

TEST_F(Files, OneLineFiles)
{
    const QString f = root + QStringLiteral("/ttnimi.oma");
    // The file does not exist yet: reading gives an empty string and throws nothing, unlike
    // fe_RivejaKpl further down.
    EXPECT_EQ(fe_LueRivi(f), QString());
    se_KirjoitaTiedosto(f, QStringLiteral("Mäkinen"));
    // The text is stored in a one-byte code page, where "ä" is the byte E4, and the writer adds
    // the CR LF itself.
    EXPECT_EQ(readBytes(f), QByteArray("M\xe4kinen\r\n"));
    EXPECT_EQ(fe_LueRivi(f), QStringLiteral("Mäkinen"));
    se_LisaaTiedostoon(f, QStringLiteral("toinen"));
    // Appending to a missing file creates it, so callers need not write a first line separately.
    se_LisaaTiedostoon(root + QStringLiteral("/uusi.txt"), QStringLiteral("eka"));
    EXPECT_EQ(readBytes(f), QByteArray("M\xe4kinen\r\ntoinen\r\n"));
    EXPECT_EQ(readBytes(root + QStringLiteral("/uusi.txt")), QByteArray("eka\r\n"));
    EXPECT_EQ(fe_RivejaKpl(f), 2);
    // The count is of lines that contain the text, not of occurrences: "n" stands twice in
    // "Mäkinen" and twice in "toinen", four in all, yet the result is 2.
    EXPECT_EQ(fe_TekstiEsiintyyTiedostossaKertaa(QStringLiteral("n"), f), 2);
    EXPECT_EQ(fe_TekstiEsiintyyTiedostossaKertaa(QStringLiteral("toinen"), f), 1);
    EXPECT_THROW(fe_RivejaKpl(root + QStringLiteral("/puuttuu")), platform::VbError);

    touch(f, "");
    EXPECT_EQ(fe_LueRivi(f), QString());
    // Only the CR LF ends the first line here. The lone LF stays inside it, so the result is
    // "a\nb" and not "a".
    touch(f, "a\nb\r\nc");
    EXPECT_EQ(fe_LueRivi(f), QStringLiteral("a\nb"));
    // Writers ignore errors.
    se_KirjoitaTiedosto(root + QStringLiteral("/puuttuu/x.oma"), QStringLiteral("x"));
    // The parent folder is missing, so neither write can succeed. Nothing is compared afterwards;
    // the calls pass by returning without an exception.
    se_LisaaTiedostoon(root + QStringLiteral("/puuttuu/x.oma"), QStringLiteral("x"));
}

TEST_F(Files, CreatingFolders)
{
    // The variable is passed without const because the routine edits it: the trailing slash is
    // gone after the call, as the next comparison shows.
    QString folder = root + QStringLiteral("/uusi/");
    EXPECT_TRUE(fe_LuoHakemisto(folder));
    EXPECT_EQ(folder, root + QStringLiteral("/uusi"));
    // True means that this call created the folder. False covers both a folder that was there and
    // one that could not be made, so it is not by itself a sign of failure.
    EXPECT_FALSE(fe_LuoHakemisto(folder));  // existed already
    EXPECT_TRUE(QFileInfo(folder).isDir());
    QString deep = root + QStringLiteral("/a/b");
    EXPECT_FALSE(fe_LuoHakemisto(deep));     // one level only

    // Here the folder of the file exists already and the result is still true, unlike
    // fe_LuoHakemisto. The next line gets true for a folder that had to be created.
    EXPECT_TRUE(fe_LuoTiedostonHakemisto(root + QStringLiteral("/uusi/x.txt")));
    EXPECT_TRUE(fe_LuoTiedostonHakemisto(root + QStringLiteral("/toinen/x.txt")));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/toinen")).isDir());

    // None of x, x/y and x/y/z exists beforehand, so every level has to be created in turn.
    se_LuoKokoPolku(root + QStringLiteral("/x/y/z/"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/x/y/z")).isDir());

    // A relative path ends in an error box, so its answer is queued first. The last check of the
    // test makes sure that no "suhteellinen" folder appeared in the working directory.
    hook::queueMsgBoxAnswer(platform::forms::vbOK);
    se_LuoKokoPolku(QStringLiteral("suhteellinen/polku"));
    EXPECT_TRUE(hook::lastShown().text.startsWith(QStringLiteral("Overflow\nPulma 6\n")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("suhteellinen")));
}

TEST_F(Files, ListingsSurviveNestedListings)
{
    const QString x = make(root + QStringLiteral("/x"));
    for (const char *name : {"b.tmp", "A.TMP", "c.tmp", "d.oma", ".e.tmp"})
        touch(x + u'/' + QString::fromUtf8(name));
    make(x + QStringLiteral("/ali.tmp"));

    // A call with a mask starts a listing and returns its first name; an empty argument asks for
    // the next. Names come sorted without regard to case, so A.TMP precedes b.tmp. The hidden
    // .e.tmp and the folder ali.tmp are left out of this listing.
    EXPECT_EQ(fe_dir(x + QStringLiteral("/*.tmp")), QStringLiteral("A.TMP"));
    // An existence test in the middle of a listing must not disturb it. If it shared the store,
    // the next fe_dir call with an empty argument would not give b.tmp.
    EXPECT_TRUE(fe_OnkoTiedosto(x + QStringLiteral("/*.oma")));
    EXPECT_EQ(fe_dirKaikkiAttribuutit(x + QStringLiteral("/*.*")), QStringLiteral("A.TMP"));
    EXPECT_EQ(fe_dir(QString()), QStringLiteral("b.tmp"));
    // This routine keeps its own position, separate from that of fe_dir: it goes on from A.TMP to
    // ali.tmp, a folder, while fe_dir still has c.tmp to give.
    EXPECT_EQ(fe_dirKaikkiAttribuutit(QString()), QStringLiteral("ali.tmp"));
    EXPECT_EQ(fe_dir(QString()), QStringLiteral("c.tmp"));
    EXPECT_EQ(fe_dir(QString()), QString());
    // Asking again after the end gives an empty string once more, not an error.
    EXPECT_EQ(fe_dir(QString()), QString());

    // A new mask replaces the store.
    EXPECT_EQ(fe_dir(x + QStringLiteral("/*.tmp")), QStringLiteral("A.TMP"));
    // b.tmp and c.tmp were still waiting from the previous mask. They are dropped, and the
    // following empty argument ends the new listing.
    EXPECT_EQ(fe_dir(x + QStringLiteral("/*.oma")), QStringLiteral("d.oma"));
    EXPECT_EQ(fe_dir(QString()), QString());
    EXPECT_EQ(fe_dir(root + QStringLiteral("/puuttuu/*.*")), QString());

    const QString y = make(root + QStringLiteral("/y"));
    touch(y + QStringLiteral("/tiedosto"));
    make(y + QStringLiteral("/kansio"));
    // "*.*" also matches names without a dot, here kansio and tiedosto. The loop is the usual
    // calling pattern: the mask once, then empty arguments until an empty name comes back.
    QStringList all{fe_dirKaikkiAttribuutit(y + QStringLiteral("/*.*"))};
    for (QString n = fe_dirKaikkiAttribuutit(QString()); !n.isEmpty(); n = fe_dirKaikkiAttribuutit(QString()))
        all.append(n);
    EXPECT_EQ(all, (QStringList{QStringLiteral("kansio"), QStringLiteral("tiedosto")}));
}

TEST_F(Files, PathPieces)
{
    struct Case {
        const char *path;
        const char *paljasHakemisto;
        const char *paljasTiedosto;
        const char *polunHakemisto;
        const char *eiext;
    };
    // Both slash and backslash separate folders, and the last one decides. polunHakemisto keeps
    // that separator and paljasHakemisto drops it. eiext removes only the last extension:
    // "arkisto.2024.qas" becomes "arkisto.2024", and "/a/" has none to remove.
    const Case cases[] = {
        {"/a/b.txt", "/a", "b.txt", "/a/", "/a/b"},
        {"b.txt", "", "b.txt", "", "b"},
        {"C:\\a\\b.txt", "C:\\a", "b.txt", "C:\\a\\", "C:\\a\\b"},  // a stored Windows path
        {"C:b.txt", "", "C:b.txt", "", "C:b"},                      // no drive letters here
        {"/a/arkisto.2024.qas", "/a", "arkisto.2024.qas", "/a/", "/a/arkisto.2024"},
        {"/a/", "/a", "", "/a/", "/a/"},
    };
    for (const Case &c : cases) {
        const QString p = QString::fromUtf8(c.path);
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fe_PaljasHakemisto(p), QString::fromUtf8(c.paljasHakemisto));
        EXPECT_EQ(fe_PaljasTiedosto(p), QString::fromUtf8(c.paljasTiedosto));
        // Compared with the same column as the line above, so the two file name routines have to
        // agree on every row.
        EXPECT_EQ(fe_PolunTiedosto(p), QString::fromUtf8(c.paljasTiedosto));
        EXPECT_EQ(fe_PolunHakemisto(p), QString::fromUtf8(c.polunHakemisto));
        EXPECT_EQ(fe_eiext(p), QString::fromUtf8(c.eiext));
    }
    EXPECT_EQ(VareZevYhteinen::fe_PaljasHakemistoKenoviivalla(QStringLiteral("/a/b.txt")), QStringLiteral("/a/"));
}

TEST_F(Files, LinesOfSettingsFileBytes)
{
    // A line end closes a line and does not open an empty one after it, so "a\r\nb\r\n" gives two
    // lines. In "a\r\r\n\n" the first CR ends "a", the CR LF ends an empty line, and the remaining
    // LF is a last line of its own.
    const struct {
        QByteArray bytes;
        QList<QByteArray> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\nc\r\n\r\nd", {"a", "b\nc", "", "d"}},  // a lone CR ends a line, a lone LF does not
        {"\r\n\r", {"", ""}},
        {"a\r\r\n\n", {"a", "", "\n"}},
    };
    // The bytes are percent-encoded in the failure text because bare CR and LF would be invisible
    // there.
    for (const auto &c : cases)
        EXPECT_EQ(splitLines(c.bytes), c.lines) << c.bytes.toPercentEncoding().constData();
}

TEST_F(Files, CopyingAndDeleting)
{
    const QString a = make(root + QStringLiteral("/a"));
    const QString b = make(root + QStringLiteral("/b"));
    touch(a + QStringLiteral("/1.qas"), "yksi");
    touch(a + QStringLiteral("/2.QDK"), "kaksi");
    touch(a + QStringLiteral("/.piilo"), "p");
    make(a + QStringLiteral("/ali"));
    // An older 1.qas waits in the target, so the copy below has something to overwrite.
    touch(b + QStringLiteral("/1.qas"), "vanha");

    // Copies the visible files of the folder itself. The hidden .piilo and the subfolder ali stay
    // behind, so this is no full backup of a tree.
    se_KopioiHakemisto(a, b);
    EXPECT_EQ(readBytes(b + QStringLiteral("/1.qas")), QByteArray("yksi"));
    EXPECT_EQ(readBytes(b + QStringLiteral("/2.QDK")), QByteArray("kaksi"));
    EXPECT_FALSE(QFileInfo::exists(b + QStringLiteral("/.piilo")));
    EXPECT_FALSE(QFileInfo::exists(b + QStringLiteral("/ali")));

    const QString c = make(root + QStringLiteral("/c"));
    // This variant also leaves out the .QDK file, spelled in capitals. Hidden files are included
    // in the check, so 1.qas is proved to be the only file copied.
    se_KopioiHakemistoQdk(a, c);
    EXPECT_EQ(QDir(c).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("1.qas")});

    // The copy overwrites; KopioiTiedosto2 only when asked.
    touch(a + QStringLiteral("/1.qas"), "uusi");
    se_KopioiTiedosto(a + QStringLiteral("/1.qas"), b + QStringLiteral("/1.qas"));
    EXPECT_EQ(readBytes(b + QStringLiteral("/1.qas")), QByteArray("uusi"));
    // Must come before the call. With false as the last argument an existing target is an error:
    // it is reported and the target keeps "uusi". With true the same copy replaces it.
    expectReport();
    se_KopioiTiedosto2(a + QStringLiteral("/2.QDK"), b + QStringLiteral("/1.qas"), false);
    EXPECT_EQ(readBytes(b + QStringLiteral("/1.qas")), QByteArray("uusi"));
    se_KopioiTiedosto2(a + QStringLiteral("/2.QDK"), b + QStringLiteral("/1.qas"), true);
    EXPECT_EQ(readBytes(b + QStringLiteral("/1.qas")), QByteArray("kaksi"));

    // A failed copy is reported with source -> target, and the target is left as it was.
    expectReport();
    se_KopioiTiedosto(a + QStringLiteral("/puuttuu"), b + QStringLiteral("/1.qas"));
    EXPECT_TRUE(logText().contains(QStringLiteral("(virhe 53)")));
    EXPECT_TRUE(logText().contains(QStringLiteral("Rutiinista     ") + a + QStringLiteral("/puuttuu->") + b
                                   + QStringLiteral("/1.qas")));
    EXPECT_EQ(readBytes(b + QStringLiteral("/1.qas")), QByteArray("kaksi"));
    // Hidden files are counted as well. Just 1.qas and 2.QDK may be there, so a failed copy must
    // not leave a partial or temporary file behind.
    EXPECT_EQ(QDir(b).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // Deleting: a missing file is no failure and shows nothing.
    EXPECT_TRUE(fe_PoistaTiedosto(b + QStringLiteral("/puuttuu.txt")));
    // The name is given in capitals while the file is 1.qas, so deletion also finds a file whose
    // name differs in case.
    EXPECT_TRUE(fe_PoistaTiedosto(b + QStringLiteral("/1.QAS")));
    EXPECT_FALSE(QFileInfo::exists(b + QStringLiteral("/1.qas")));
}

TEST_F(Files, ReadOnlyClearing)
{
    const QString company = make(root + QStringLiteral("/Yritys"));
    const QString deeper = make(company + QStringLiteral("/syvempi"));
    for (const QString &f : {root + QStringLiteral("/a.oma"), company + QStringLiteral("/b.qas"),
                             deeper + QStringLiteral("/c.qas")}) {
        // The content has to be written first, because the next line takes away the owner's write
        // permission.
        touch(f);
        QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    }
    VareZevYhteinen::se_PoistaKirjoitussuojaus();
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/a.oma")).permissions() & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFileInfo(company + QStringLiteral("/b.qas")).permissions() & QFileDevice::WriteOwner);
    // The call takes no path. It covers the files in root and in the folders directly under it;
    // c.qas lies two folders down and stays read-only.
    EXPECT_FALSE(QFileInfo(deeper + QStringLiteral("/c.qas")).permissions() & QFileDevice::WriteOwner);
}

class CompanyDeletion : public Files {
protected:
    // Answers are used in the order queued, the first question first. Zero for the second means
    // that no second question is expected. The closing notice needs its own vbOK, which the tests
    // queue separately.
    void answer(int first, int second = 0)
    {
        hook::queueMsgBoxAnswer(first);
        if (second)
            hook::queueMsgBoxAnswer(second);
    }
};

TEST_F(CompanyDeletion, RefusesFoldersThatAreNotCompanyFolders)
{
    using namespace platform::forms;
    const QString outside = make(home + QStringLiteral("/Yritys"));
    touch(outside + QStringLiteral("/perus.oma"));
    const QString nested = make(root + QStringLiteral("/Yritys/ali"));
    // By its path the link looks like a company folder directly under root, but it leads outside.
    // It has to be refused, or the files of the outside folder would be deleted.
    QFile::link(outside, root + QStringLiteral("/Linkki"));

    struct Case {
        QString folder;
        const char *message;
    };
    // A company folder must be a real folder directly under root. Refused here are a folder
    // elsewhere, one a level too deep, a link, and root itself. Each refusal shows one box and
    // asks no question.
    const Case cases[] = {
        {QString(), "hakemisto '' tyhjä, ei poisteta"},
        {QStringLiteral("/tmp"), "hakemisto '/tmp' tyhjä, ei poisteta"},
        {outside, "' ei ole yrityksen kansio, ei poisteta"},
        {nested, "' ei ole yrityksen kansio, ei poisteta"},
        {root + QStringLiteral("/Linkki"), "' ei ole yrityksen kansio, ei poisteta"},
        {root, "' ei ole yrityksen kansio, ei poisteta"},
    };
    for (const Case &c : cases) {
        hook::queueMsgBoxAnswer(vbOK);
        VareZevYhteinen::se_PoistaYritys(QStringLiteral("Yritys Oy"), c.folder);
        EXPECT_TRUE(hook::lastShown().text.endsWith(QString::fromUtf8(c.message))) << hook::lastShown().text.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/perus.oma")));
    EXPECT_TRUE(QFileInfo(nested).isDir());
}

TEST_F(CompanyDeletion, AsksTwiceThenDeletes)
{
    using namespace platform::forms;
    const QString company = make(root + QStringLiteral("/Yritys"));
    touch(company + QStringLiteral("/perus.oma"));

    // No to the first question skips the second, so the next box is already the notice and takes
    // the vbOK.
    answer(vbNo);
    hook::queueMsgBoxAnswer(vbOK);
    VareZevYhteinen::se_PoistaYritys(QStringLiteral("Yritys Oy"), company);
    EXPECT_EQ(hook::lastShown().title, QStringLiteral("EI POISTETTU"));

    answer(vbYes, vbNo);
    hook::queueMsgBoxAnswer(vbOK);
    VareZevYhteinen::se_PoistaYritys(QStringLiteral("Yritys Oy"), company);
    EXPECT_EQ(hook::lastShown().text, QStringLiteral("Ei poistettu"));
    EXPECT_TRUE(QFileInfo::exists(company + QStringLiteral("/perus.oma")));

    // Forgets the boxes of the two refused rounds, so the count below covers the last round alone:
    // two questions and the closing notice.
    hook::clearShown();
    answer(vbYes, vbYes);
    hook::queueMsgBoxAnswer(vbOK);
    // A trailing slash is accepted, and it appears unchanged in the title and text of the first
    // question.
    VareZevYhteinen::se_PoistaYritys(QStringLiteral("Yritys Oy"), company + u'/');
    const auto &shown = hook::shown();
    ASSERT_EQ(shown.size(), 3);
    const QString title = QStringLiteral("POISTETAAN 'Yritys Oy' KANSIO ") + company + u'/';
    EXPECT_EQ(shown[0].title, title);
    EXPECT_EQ(shown[0].text, QStringLiteral("Poistetaan yrityksen\nYritys Oy\naineisto hakemistosta ") + company
                                 + QStringLiteral("/\n"));
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    EXPECT_EQ(shown[0].style, vbYesNo + vbCritical + vbDefaultButton2);
    EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("VAROITUS:\nPOISTAMINEN ON LOPULLINEN\n")));
    EXPECT_EQ(shown[2].title, QStringLiteral("HAKEMISTO POISTETTU"));
    EXPECT_FALSE(QFileInfo::exists(company));
}

TEST_F(CompanyDeletion, SubfolderLeavesTheFilesDeletedAndIsReported)
{
    using namespace platform::forms;
    const QString company = make(root + QStringLiteral("/Yritys"));
    touch(company + QStringLiteral("/perus.oma"));
    make(company + QStringLiteral("/varmuus"));
    answer(vbYes, vbYes);
    QString phase;
    // The label is read inside the callback, while the report window is at hand, and kept in phase
    // for the checks after the call.
    expectReport([&](frmPulma &d) { phase = d.lblVaihe->text(); });
    VareZevYhteinen::se_PoistaYritys(QStringLiteral("Yritys Oy"), company);
    // The files go before the folder itself is removed. When a subfolder blocks that last step,
    // the deletion is not rolled back: perus.oma is gone and varmuus remains.
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("/perus.oma")));
    EXPECT_TRUE(QFileInfo(company + QStringLiteral("/varmuus")).isDir());
    EXPECT_TRUE(logText().contains(QStringLiteral("Kutsurivi      12\r\n")));
    EXPECT_TRUE(logText().contains(QStringLiteral("Rutiinista     euro.bas:se_PoistaYritys\n"
                                                  "Hakemistoja ei voinut poistaa (todennäköisesti alihakemistoja)\r\n")));
    EXPECT_TRUE(phase.startsWith(QStringLiteral("Vaihe: \rYrityksen poistaminen ei onnistunut\n")));
    EXPECT_TRUE(phase.endsWith(QStringLiteral("poista yrityksen kansio '") + company + QStringLiteral("' tiedostonhallinnalla")));
}

TEST_F(CompanyDeletion, ClientCompanyFolderCounts)
{
    using namespace platform::forms;
    const QString clients = make(home + QStringLiteral("/asiakkaat"));
    const QString company = make(clients + QStringLiteral("/Asiakas Oy"));
    // The folder lies outside root and would be refused, as in the first deletion test. Setting
    // this global beforehand makes the folders directly under it count as company folders too.
    QmvAloitus::gAsiakasyritystenHakemisto = clients + u'/';
    answer(vbYes, vbYes);
    hook::queueMsgBoxAnswer(vbOK);
    VareZevYhteinen::se_PoistaYritys(QStringLiteral("Asiakas Oy"), company);
    EXPECT_FALSE(QFileInfo::exists(company));
}

TEST_F(Files, EInvoiceLineBreaks)
{
    struct Case {
        QByteArray in;
        QByteArray out;
        bool broken;
    };
    // A lone LF becomes CR LF, a break is put after each </Finvoice>, and one more CR LF ends the
    // output. So the first row ends in two breaks, and an empty file becomes a single one. The
    // broken flag is true only for the row with lone LFs.
    const Case cases[] = {
        {"<a>\n<b>\n", "<a>\r\n<b>\r\n\r\n", true},
        {"<a>\r\n<b>", "<a>\r\n\r\n<b>\r\n", false},
        {"<x></Finvoice><?xml v?><y></Finvoice>", "<x></Finvoice>\r\n<?xml v?><y></Finvoice>\r\n\r\n", false},
        {"", "\r\n", false},
    };
    const QString source = root + QStringLiteral("/lasku.xml");
    const QString target = root + QStringLiteral("/lasku2.xml");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.constData());
        touch(source, c.in);
        EXPECT_EQ(finv_RivinvaihdotEpakunnossa(source), c.broken);
        finv_RivinvaihdotKuntoon(source, target);
        EXPECT_EQ(readBytes(target), c.out);
    }
    // The source is missing. The report is expected before the call, and the log must name the
    // routine and the place it had reached.
    expectReport();
    finv_RivinvaihdotKuntoon(root + QStringLiteral("/puuttuu.xml"), target);
    EXPECT_TRUE(logText().contains(QStringLiteral("Rutiinista     finv_RivinvaihdotKuntoon, paikka = 1\r\n")));
}

}  // namespace
