// Form values files: a window's controls saved and loaded line by line, old files, protected
// masked fields.
#include "foundation/form_values.h"
#include "foundation/secret_values.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/controls.h"
#include "platform/text/codepages.h"
#include "reporter_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <sys/stat.h>

using namespace VareZevYht2;
using platform::forms::ControlArray;
namespace testhook = platform::forms::testhook;

namespace {

// A settings window with every kind of control the files keep, and some they do not.
class frmKoe : public QWidget {
public:
    // The order in which the controls are created matters: the saved file lists them in this
    // order, and the first test compares its lines by position. Object names become the keys in
    // the file. The label, the frame and the button have no line of their own.
    frmKoe()
    {
        setObjectName(QStringLiteral("frmKoe"));
        lblOhje = add<QLabel>("lblOhje");
        txtNimi = add<QLineEdit>("txtNimi");
        txtOsoite = add<QPlainTextEdit>("txtOsoite");
        chkA = add<QCheckBox>("chkA");
        chkB = add<QCheckBox>("chkB");
        chkC = add<QCheckBox>("chkC");
        fraTapa = add<QGroupBox>("fraTapa");
        // The frame is the parent, so Qt treats the three buttons as one group where choosing one
        // releases the others. They are also one level below the window, which saving and loading
        // must reach.
        for (int i = 0; i < 3; ++i)
            optTapa.add(i, new QRadioButton(fraTapa));
        optTapa[0]->setChecked(true);
        cboLista = add<QComboBox>("cboLista");
        cboLista->addItems({QStringLiteral("eka"), QStringLiteral("toka"), QStringLiteral("kolmas")});
        cboVapaa = add<QComboBox>("cboVapaa");
        cboVapaa->setEditable(true);
        cboVapaa->addItems({QStringLiteral("A"), QStringLiteral("B")});
        lstKieli = add<QListWidget>("lstKieli");
        lstKieli->addItems({QStringLiteral("suomi"), QStringLiteral("ruotsi")});
        txtSalasana = add<QLineEdit>("txtSalasana");
        txtSalasana->setEchoMode(QLineEdit::Password);
        // Numbering starts at 1, so there is no txtKysymys(0), neither in the window nor in the
        // file.
        for (int i = 1; i <= 2; ++i)
            txtKysymys.add(i, new QLineEdit(this));
        cmdOK = add<QPushButton>("cmdOK");
    }

    // The window becomes the parent and deletes the control with itself, so the pointers below own
    // nothing. Without the object name the control would have no key in the file.
    template <class W>
    W *add(const char *name)
    {
        auto *w = new W(this);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }

    QLabel *lblOhje;
    QLineEdit *txtNimi;
    QPlainTextEdit *txtOsoite;
    QCheckBox *chkA, *chkB, *chkC;
    QGroupBox *fraTapa;
    // This name and the index form the key, for example "optTapa(2)".
    ControlArray<QRadioButton> optTapa{QStringLiteral("optTapa")};
    QComboBox *cboLista;
    QComboBox *cboVapaa;
    QListWidget *lstKieli;
    QLineEdit *txtSalasana;
    ControlArray<QLineEdit> txtKysymys{QStringLiteral("txtKysymys")};
    QPushButton *cmdOK;
};

// Gives text in the code page of the files, for writing old files and for searching raw bytes.
QByteArray ansi(const QString &text)
{
    return platform::text::encode(text, platform::text::Codec::Ansi);
}

// The file must end with CR LF. That last pair is cut off before splitting, as it would otherwise
// add an empty line at the end. EXPECT is used because the ASSERT macros cannot stand in a
// function that returns a value.
QStringList fileLines(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QString text = platform::text::decode(bytes, platform::text::Codec::Ansi);
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

class Lomakkeenarvot : public ReporterFixture {
protected:
    QString file() const { return root + QStringLiteral("/kysytulo.oma"); }
};

TEST_F(Lomakkeenarvot, SavesEveryKindInControlOrderAndLoadsItBack)
{
    frmKoe a;
    // The tab and the trailing spaces are there to be lost: the file gets "MattiMeikäläinen", and
    // that is also what loading gives back.
    a.txtNimi->setText(QStringLiteral("Matti\tMeikäläinen  "));
    // A line break inside a value would split its line in the file, so it is stored as "¿" and
    // turned back on loading.
    a.txtOsoite->setPlainText(QStringLiteral("Katu 1\n00100 Helsinki"));
    platform::forms::setCheckValue(a.chkA, 1);
    // 2 is the greyed state. It is saved as 2, but loading does not bring it back.
    platform::forms::setCheckValue(a.chkB, 2);
    a.optTapa[2]->setChecked(true);
    a.cboLista->setCurrentIndex(1);
    // The value itself contains " = ", so only the first one in the line may separate key and
    // value.
    a.cboVapaa->setEditText(QStringLiteral("oma = teksti"));
    a.lstKieli->setCurrentRow(1);
    a.txtSalasana->setText(QStringLiteral("Sälä sana"));
    a.txtKysymys[2]->setText(QStringLiteral("toinen"));

    se_TallennaLomakkeenArvot(file(), &a);

    const QStringList lines = fileLines(file());
    // Stops the test on a wrong count, since the lines are read by index up to 13 below.
    ASSERT_EQ(lines.size(), 14) << lines.join(u'|').toStdString();
    const QStringList expected = {
        QStringLiteral("txtNimi = MattiMeikäläinen"),
        QStringLiteral("txtOsoite = Katu 1¿00100 Helsinki"),
        QStringLiteral("chkA = 1"),
        QStringLiteral("chkB = 2"),
        QStringLiteral("chkC = 0"),
        QStringLiteral("optTapa(0) = False"),
        QStringLiteral("optTapa(1) = False"),
        QStringLiteral("optTapa(2) = True"),
        QStringLiteral("cboLista = toka"),
        QStringLiteral("cboVapaa = oma = teksti"),
        QStringLiteral("lstKieli = ruotsi"),
    };
    EXPECT_EQ(lines.mid(0, 11), expected);
    // Only the mark at the start is compared. The protected value after it is tested by loading it
    // back.
    EXPECT_TRUE(lines[11].startsWith(QStringLiteral("txtSalasana = suojattu1:"))) << lines[11].toStdString();
    // Searches for the password in the file's own code page; in UTF-8 the bytes of "ä" would
    // differ and the check would prove nothing.
    EXPECT_FALSE(readBytes(file()).contains(ansi(QStringLiteral("Sälä"))));
    EXPECT_EQ(lines[12], QStringLiteral("txtKysymys(1) ="));  // an empty text box: nothing after "="
    EXPECT_EQ(lines[13], QStringLiteral("txtKysymys(2) = toinen"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(secretKeyPath()).constData(), &st), 0);
    // Saving a password needs the key file, so it exists by now. Only its owner may read and write
    // it.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    frmKoe b;
    // Puts a text in the box whose saved line is empty. Loading has to clear it, because an empty
    // value in the file is a value too.
    b.txtKysymys[1]->setText(QStringLiteral("suunnittelun arvo"));
    se_LueLomakkeenArvot(file(), &b);
    EXPECT_EQ(b.txtNimi->text(), QStringLiteral("MattiMeikäläinen"));
    EXPECT_EQ(b.txtOsoite->toPlainText(), QStringLiteral("Katu 1\n00100 Helsinki"));
    EXPECT_EQ(b.chkA->checkState(), Qt::Checked);
    EXPECT_EQ(b.chkB->checkState(), Qt::Unchecked);  // greyed comes back unchecked
    EXPECT_TRUE(b.optTapa[2]->isChecked());
    // A new window starts with option 0 chosen, so loading "optTapa(2) = True" has to move the
    // choice.
    EXPECT_FALSE(b.optTapa[0]->isChecked());
    EXPECT_EQ(b.cboLista->currentIndex(), 1);
    EXPECT_EQ(b.cboVapaa->currentText(), QStringLiteral("oma = teksti"));
    EXPECT_EQ(b.lstKieli->currentItem()->text(), QStringLiteral("ruotsi"));
    EXPECT_EQ(b.txtSalasana->text(), QStringLiteral("Sälä sana"));
    EXPECT_EQ(b.txtKysymys[1]->text(), QString());
    EXPECT_EQ(b.txtKysymys[2]->text(), QStringLiteral("toinen"));
}

TEST_F(Lomakkeenarvot, LoadsAFileOfTheOldProgramAndProtectsItsClearPassword)
{
    const QByteArray old = ansi(QStringLiteral(
        "txtNimi = Äijä Öljynen\r\n"
        "txtOsoite = rivi 1¿rivi 2¿\r\n"
        "chkA = Tosi\r\n"
        "chkB = True\r\n"
        "chkC = 1\r\n"
        "optTapa(1) = Tosi\r\n"
        "cboLista = ei listalla\r\n"
        "cboVapaa = vapaa teksti\r\n"
        "lstKieli = ruotsi\r\n"
        "txtSalasana = vanha salasana\r\n"
        "rivi ilman yhtäsuuruusmerkkiä\r\n"
        "txtTuntematon = x\r\n"
        "txtKysymys(2) = eka\r\n"
        "txtKysymys(2) = jälkimmäinen voittaa\r\n"));
    writeBytes(file(), old);

    frmKoe f;
    // "ei listalla" is not among the items, so the choice made here must survive the load. The
    // editable cboVapaa instead takes a text that is not in its list.
    f.cboLista->setCurrentIndex(2);
    // The file has no line for this box, so its text stays. That differs from a line with an empty
    // value, which clears it.
    f.txtKysymys[1]->setText(QStringLiteral("ei tiedostossa"));
    // Loading also writes: a password found in clear text is protected in the file at once. The
    // line without an equals sign and the unknown key must not stop the lines after them from
    // being read.
    se_LueLomakkeenArvot(file(), &f);

    EXPECT_EQ(f.txtNimi->text(), QStringLiteral("Äijä Öljynen"));
    // The last "¿" gives a line break at the end of the text, which is not trimmed away.
    EXPECT_EQ(f.txtOsoite->toPlainText(), QStringLiteral("rivi 1\nrivi 2\n"));
    EXPECT_EQ(f.chkA->checkState(), Qt::Checked);
    EXPECT_EQ(f.chkB->checkState(), Qt::Checked);
    EXPECT_EQ(f.chkC->checkState(), Qt::Checked);
    EXPECT_TRUE(f.optTapa[1]->isChecked());
    EXPECT_EQ(f.cboLista->currentIndex(), 2);  // a drop-down list keeps its choice
    EXPECT_EQ(f.cboVapaa->currentText(), QStringLiteral("vapaa teksti"));
    EXPECT_EQ(f.lstKieli->currentItem()->text(), QStringLiteral("ruotsi"));
    EXPECT_EQ(f.txtSalasana->text(), QStringLiteral("vanha salasana"));
    EXPECT_EQ(f.txtKysymys[1]->text(), QStringLiteral("ei tiedostossa"));
    EXPECT_EQ(f.txtKysymys[2]->text(), QStringLiteral("jälkimmäinen voittaa"));

    // The password line alone was rewritten, protected; every other byte stayed.
    const QByteArray now = readBytes(file());
    EXPECT_FALSE(now.contains("vanha salasana"));
    const QByteArray clearLine = "txtSalasana = vanha salasana\r\n";
    // Splits the old file at the password line. What stood before it must still be the start of
    // the new file, and what followed it must still be the end.
    const qsizetype at = old.indexOf(clearLine);
    EXPECT_EQ(now.left(at), old.left(at));
    EXPECT_TRUE(now.mid(at).startsWith("txtSalasana = suojattu1:"));
    EXPECT_TRUE(now.endsWith(old.mid(at + clearLine.size())));

    // Reads the rewritten file into a new window, which proves that the protected line still gives
    // the same password.
    frmKoe again;
    se_LueLomakkeenArvot(file(), &again);
    EXPECT_EQ(again.txtSalasana->text(), QStringLiteral("vanha salasana"));
}

TEST_F(Lomakkeenarvot, OptionsAndCheckBoxesReadOnlyTheirOwnWords)
{
    // The words are matched exactly, so "true" in small letters counts as off. "1" turns on a
    // check box but not an option, and "2", the saved form of greyed, leaves the box unchecked.
    const struct {
        const char *value;
        bool option;
        Qt::CheckState check;
    } rows[] = {
        {"True", true, Qt::Checked},   {"Tosi", true, Qt::Checked},    {"1", false, Qt::Checked},
        {"true", false, Qt::Unchecked}, {"False", false, Qt::Unchecked}, {"2", false, Qt::Unchecked},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.value);
        writeBytes(file(), "optTapa(0) = " + QByteArray(r.value) + "\r\nchkA = " + QByteArray(r.value) + "\r\n");
        frmKoe f;
        // The box is checked first, so an unchecked result must come from the file. The same holds
        // for optTapa[0], which the constructor has already chosen: for "False" the load has to
        // release it.
        platform::forms::setCheckValue(f.chkA, 1);
        se_LueLomakkeenArvot(file(), &f);
        EXPECT_EQ(f.optTapa[0]->isChecked(), r.option);
        EXPECT_EQ(f.chkA->checkState(), r.check);
    }
}

TEST_F(Lomakkeenarvot, AMissingFileChangesNothingAndFailuresShowTheShortBox)
{
    frmKoe f;
    f.txtNimi->setText(QStringLiteral("ennallaan"));
    // A missing file is the normal case before the first save, so it changes no control and shows
    // no box.
    se_LueLomakkeenArvot(root + QStringLiteral("/puuttuu.oma"), &f);
    EXPECT_EQ(f.txtNimi->text(), QStringLiteral("ennallaan"));
    EXPECT_TRUE(testhook::shown().isEmpty());

    // A folder where the file should be.
    QDir().mkpath(root + QStringLiteral("/kansio.oma"));
    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    // The path exists but cannot be read as a file. Unlike a missing file, this is told to the
    // user.
    se_LueLomakkeenArvot(root + QStringLiteral("/kansio.oma"), &f);
    const testhook::Shown luku = testhook::lastShown();
    EXPECT_TRUE(luku.title.startsWith(QStringLiteral("Pulma lomakkeen oletusarvoja luettaessa")));
    EXPECT_TRUE(luku.text.startsWith(QStringLiteral("Virhe:")));

    testhook::queueMsgBoxAnswer(platform::forms::vbOK);
    // The folder ei/ole does not exist. Saving does not create it but shows error 76 in the box.
    se_TallennaLomakkeenArvot(root + QStringLiteral("/ei/ole/kysytulo.oma"), &f);
    const testhook::Shown tallennus = testhook::lastShown();
    EXPECT_EQ(tallennus.title, QStringLiteral("Pulma lomakkeen oletustekstien tallennuksessa"));
    EXPECT_TRUE(tallennus.text.startsWith(QStringLiteral("Virhe:76\n")));
    // Only the exclamation bits are compared, so the box may carry other style flags as well.
    EXPECT_EQ(tallennus.style & platform::forms::vbExclamation, platform::forms::vbExclamation);
}

TEST_F(Lomakkeenarvot, APasswordSealedWithAnotherKeyStaysUnread)
{
    frmKoe a;
    a.txtSalasana->setText(QStringLiteral("salainen"));
    se_TallennaLomakkeenArvot(file(), &a);
    // Another user's key (or a lost one).
    writeBytes(secretKeyPath(), QByteArray(32, 'x'));
    frmKoe b;
    // The text set here must remain. A value that cannot be opened with the current key is neither
    // shown in its protected form nor used to clear the box.
    b.txtSalasana->setText(QStringLiteral("suunniteltu"));
    se_LueLomakkeenArvot(file(), &b);
    EXPECT_EQ(b.txtSalasana->text(), QStringLiteral("suunniteltu"));
    // A value without the "suojattu1:" mark passes through unchanged. Passwords from old files
    // depend on this.
    EXPECT_EQ(revealSecret(QStringLiteral("vanha")), QStringLiteral("vanha"));
}

}  // namespace

TEST_F(Lomakkeenarvot, ACharacterTheFileCannotHoldIsRefusedNotStoredAsAQuestionMark)
{
    frmKoe f;
    f.txtNimi->setText(QStringLiteral("vanha"));
    ASSERT_TRUE(se_TallennaLomakkeenArvot(file(), &f));
    // Keeps the bytes of a good save, to be compared after each refused one.
    const QByteArray before = [&] { QFile in(file()); in.open(QIODevice::ReadOnly); return in.readAll(); }();

    // Polish "ł" and an emoji are not in the ANSI code page; "€" and "å" are.
    for (const QString &text : {QStringLiteral("Łódź Oy"), QStringLiteral("Kahvi \U0001F600")}) {
        // This value can be stored, it differs from the saved "vanha", and its line comes before
        // the bad one. If lines were written as they are reached, the file would change before the
        // refusal.
        f.txtNimi->setText(QStringLiteral("ok € å"));
        f.txtOsoite->setPlainText(text);
        testhook::queueMsgBoxAnswer(platform::forms::vbOK);
        EXPECT_FALSE(se_TallennaLomakkeenArvot(file(), &f));
        const testhook::Shown box = testhook::lastShown();
        EXPECT_EQ(box.title, QStringLiteral("Pulma lomakkeen oletustekstien tallennuksessa"));
        // The box quotes the first character that does not fit: "Ł", although "ź" in the same text
        // is not in the code page either. The emoji takes two QChars and must be quoted whole.
        EXPECT_TRUE(box.text.contains(text.contains(u'Ł') ? QStringLiteral("\"Ł\"") : QStringLiteral("\"\U0001F600\"")))
            << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("kysytulo.oma")));
        QFile in(file());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_EQ(in.readAll(), before);  // nothing written
    }
}
