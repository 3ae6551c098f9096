/*
 * Decides at start-up whether the program may run and with which rights, and reads and writes the
 * password files behind that decision. A stored line is a no-password marker, an Argon2id hash or
 * an older scrambled text; salasanatila tells them apart and tasmaa tests a typed password against
 * them. SaaKaynnistaa tries the main file first and the alternative one second, and sets the two
 * rights globals by which one matched. An old scrambled line that matches is replaced by a hash on
 * the way. Typed texts are passed by reference and emptied by the functions that use them, so a
 * caller needing one later must copy it first.
 */
#include "app/access/startup_password.h"

#include "foundation/session_globals.h"
#include "foundation/installation_settings.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/globals.h"
#include "platform/core/VbError.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/codepages.h"
#include "platform/text/textfiles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <sodium.h>

namespace QmvAloitus {

namespace {

QString juuri()
{
    QString j = VareZevYht2::fe_apppath();
    if (!j.endsWith(QLatin1Char('/')))
        j += QLatin1Char('/');
    return j;
}

// Overwrites the characters of a text before it is emptied.
void pyyhi(QString &teksti)
{
    // Only this string's own buffer may be zeroed. The three copies in SaaKaynnistaa start out
    // sharing one buffer, and wiping one must not blank the others.
    if (!teksti.isEmpty()) {
        teksti.detach();
        sodium_memzero(teksti.data(), size_t(teksti.size()) * sizeof(QChar));
    }
    teksti.clear();
}

void pyyhi(QByteArray &tavut)
{
    if (!tavut.isEmpty()) {
        tavut.detach();
        sodium_memzero(tavut.data(), size_t(tavut.size()));
    }
    tavut.clear();
}

bool suojattu(const QString &rivi)
{
    return rivi.startsWith(QLatin1String("$argon2id$"));
}

// The unscrambled line of the scrambled form; empty when the installation does not name the key.
bool avattu(const QString &rivi, QString &selva)
{
    const QString avain = gSalausAvain;
    bool ok = false;
    const int alku = asennusasetus(Salasana_asetus::Salauksenalku).toInt(&ok);
    // The key must have 1 to 255 characters and the start value must be a number from 0 to 255;
    // otherwise the line counts as unreadable.
    if (avain.isEmpty() || avain.size() > 255 || !ok || alku < 0 || alku > 255)
        return false;
    QString salattu = rivi;
    // SimpleCrypt takes its direction from whether selva is empty, so text left in it would make
    // the call scramble instead of unscramble.
    selva.clear();
    SimpleCrypt(selva, salattu, avain, alku);
    return true;
}

// A password that matched a line in the old scrambled form is stored at once as an Argon2id hash, so
// that the weak form does not stay in the data root. A failed rewrite is reported; the start goes on.
// The typed text is emptied.
void suojaaVanhaMuoto(const QString &tiedosto, const QString &rivi, QString &syotetty)
{
    // A line that is already a hash is left as it is. The text must come in a copy that tasmaa has
    // not emptied.
    if (!suojattu(rivi))
        VareZevYht2::trap({2102, QStringLiteral("QmvAloitus"), QStringLiteral("SaaKaynnistaa")}, {},
                          [&] { kirjoitaSalasana(tiedosto, syotetty); });
    pyyhi(syotetty);
}

}  // namespace

QString paasalasanaTiedosto() { return juuri() + QStringLiteral("vewinqmv.oma"); }
QString vaihtoehtoinenTiedosto() { return juuri() + QStringLiteral("vewinqm2.oma"); }
QString tilastotTiedosto() { return juuri() + QStringLiteral("vewinzel.oma"); }

// Works both ways: a non-empty selva is scrambled into salattu, an empty one is filled from it.
// Each byte is XORed with a key byte, the previous plain byte (alku for the first) and a position
// value. With key byte 65 and alku 1, plain 66, 67 become 66^65^1^0 = 2 and 67^65^66^1 = 65.
void SimpleCrypt(QString &selva, QString &salattu, const QString &avain, int alku)
{
    using platform::text::Codec;
    const QByteArray k = platform::text::encode(avain, Codec::Ansi);
    // An empty key changes neither text; the loop below needs at least one key byte to index and
    // to take the remainder by.
    if (k.isEmpty())
        return;
    const bool salataan = !selva.isEmpty();
    const QByteArray sisaan = platform::text::encode(salataan ? selva : salattu, Codec::Ansi);
    QByteArray ulos(sisaan.size(), '\0');
    int f = alku & 0xff;
    int j = 0;
    for (int i = 1; i <= sisaan.size(); ++i) {
        const int c = static_cast<unsigned char>(sisaan[i - 1]);
        // i / 2 rounded half to even: whole for even i, (i - 1) / 2 + ((i - 1) / 2 odd) for odd i.
        const int puoli = i / 2;
        // For i = 1 to 7 this gives 0, 1, 2, 2, 2, 3, 4. Lines already stored depend on the
        // sequence, so plain integer halving would garble them from the third byte on.
        const int r = (i % 2 == 0) ? puoli : (puoli % 2 == 0 ? puoli : puoli + 1);
        const int o = (c ^ static_cast<unsigned char>(k[j]) ^ f ^ (r % 255)) & 0xff;
        ulos[i - 1] = char(o);
        // Both directions carry the plain byte forward: the input when scrambling, the output when
        // unscrambling.
        f = salataan ? c : o;
        j = (j + 1) % k.size();
    }
    (salataan ? salattu : selva) = platform::text::decode(ulos, Codec::Ansi);
}

QString suojattuMuoto(const QString &salasana)
{
    if (salasana.isEmpty())
        return QString::fromLatin1(EiSalasanaaMerkki);
    // sodium_init returns 1 when the library is already set up, so repeated calls are fine and a
    // negative value alone is a failure.
    if (sodium_init() < 0)
        throw platform::VbError(5, QStringLiteral("libsodium"));
    QByteArray selva = salasana.toUtf8();
    char tiiviste[crypto_pwhash_STRBYTES];
    // The result is a zero-terminated ASCII text that carries its own salt and cost settings. The
    // same password therefore gives a different line each time, and checking it needs nothing but
    // the line.
    const int tulos = crypto_pwhash_str(tiiviste, selva.constData(), size_t(selva.size()),
                                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    // Wiped before the result is looked at, so the throw below does not skip it.
    pyyhi(selva);
    if (tulos != 0)
        throw platform::VbError(7, QStringLiteral("Out of memory"));
    return QString::fromLatin1(tiiviste);
}

// The tests run from the current forms to the old ones. An old line can mean no password in two
// ways: it equals a configured number as it stands, or a configured word once unscrambled. An
// empty setting is skipped, so it cannot match an empty line.
Salasanatila salasanatila(const QString &rivi)
{
    if (rivi == QLatin1String(EiSalasanaaMerkki))
        return Salasanatila::EiSalasanaa;
    if (suojattu(rivi))
        return Salasanatila::Salasana;
    const QString numero = asennusasetus(Salasana_asetus::Salasanatonnumero);
    if (!numero.isEmpty() && rivi.trimmed() == numero)
        return Salasanatila::EiSalasanaa;
    QString selva;
    if (!avattu(rivi, selva))
        return Salasanatila::Lukukelvoton;
    const QString sana = asennusasetus(Salasana_asetus::Salasanatonsana);
    const bool eiSalasanaa = !sana.isEmpty() && selva == sana;
    pyyhi(selva);
    return eiSalasanaa ? Salasanatila::EiSalasanaa : Salasanatila::Salasana;
}

// Empties syotetty whatever the result. A line that means no password or cannot be read gives
// false for any typed text, so callers handle the no-password case beforehand.
bool tasmaa(const QString &rivi, QString &syotetty)
{
    bool ok = false;
    if (suojattu(rivi)) {
        if (sodium_init() >= 0) {
            QByteArray selva = syotetty.toUtf8();
            const QByteArray tiiviste = rivi.toLatin1();
            ok = crypto_pwhash_str_verify(tiiviste.constData(), selva.constData(), size_t(selva.size())) == 0;
            pyyhi(selva);
        }
    } else if (salasanatila(rivi) == Salasanatila::Salasana) {
        QString selva;
        if (avattu(rivi, selva)) {
            QByteArray a = selva.toUtf8(), b = syotetty.toUtf8();
            // sodium_memcmp compares equally long buffers, so the sizes are checked first. Its
            // running time does not show where the texts differ.
            ok = a.size() == b.size() && sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
            pyyhi(a);
            pyyhi(b);
        }
        pyyhi(selva);
    }
    pyyhi(syotetty);
    return ok;
}

void kirjoitaSalasana(const QString &tiedosto, const QString &salasana)
{
    // The stored form is worked out before the write begins, so an error thrown by suojattuMuoto
    // leaves the old file untouched.
    platform::text::writeFileAtomic(
        tiedosto, platform::text::encode(suojattuMuoto(salasana) + QStringLiteral("\r\n"), platform::text::Codec::Ansi));
}

bool SaaKaynnistaa()
{
    return VareZevYht2::trap({2102, QStringLiteral("QmvAloitus"), QStringLiteral("SaaKaynnistaa")}, {}, false, [&] {
        const QString kansio = juuri();
        const QString info = QStringLiteral("Versio: ") + gVersio + QStringLiteral(", ") + kansio;
        if (!VareZevYht2::fe_OnkoTiedosto(paasalasanaTiedosto())) {
            platform::forms::MsgBox(QStringLiteral("En löydä tiedostoa 'vewinqmv.oma'. En voi käynnistää ohjelmaa."),
                                    platform::forms::vbOKOnly, info);
            return false;
        }
        const QString paa = VareZevYht2::fe_LueRivi(paasalasanaTiedosto());
        // An unreadable main line does not stop here: the dialog still opens, no text matches that
        // line, and the alternative password can still let the user in.
        if (salasanatila(paa) == Salasanatila::EiSalasanaa) {
            gTaydetOikeudet = true;
            gTilastotNakyvat = true;
            return true;
        }

        // A wait cursor set during start-up would otherwise stay on while the password is typed.
        QApplication::restoreOverrideCursor();
        QString syotetty;
        {
            // The inner block destroys the dialog before any checking starts. Cancelling leaves
            // syotetty empty and goes on through the same checks.
            frmSalasana dlg;
            dlg.setWindowTitle(dlg.windowTitle() + QStringLiteral(" - Versio:") + gVersio + QStringLiteral(", ") +
                               VareZevYht2::fe_apppath());
            platform::forms::showModal(dlg);
            if (!dlg.cancelled())
                syotetty = dlg.txtSalasana->text();
            dlg.txtSalasana->clear();
        }
        QString kopio = syotetty;    // the main check empties its own copy
        QString uusiksi = syotetty;  // for rewriting a matching old scrambled line
        if (tasmaa(paa, syotetty)) {
            pyyhi(kopio);
            suojaaVanhaMuoto(paasalasanaTiedosto(), paa, uusiksi);
            gTaydetOikeudet = true;
            gTilastotNakyvat = true;
            return true;
        }
        const QString toinen = VareZevYht2::fe_OnkoTiedosto(vaihtoehtoinenTiedosto())
                                   ? VareZevYht2::fe_LueRivi(vaihtoehtoinenTiedosto())
                                   : QString();
        // The second file must hold a real password. If it is missing, empty or holds the
        // no-password marker it grants nothing, unlike the main file, where the marker opens the
        // program.
        if (!toinen.isEmpty() && salasanatila(toinen) == Salasanatila::Salasana && tasmaa(toinen, kopio)) {
            suojaaVanhaMuoto(vaihtoehtoinenTiedosto(), toinen, uusiksi);
            // The alternative password gives limited rights, and statistics are shown when their
            // file holds "1", as set in the password dialog.
            gTaydetOikeudet = false;
            gTilastotNakyvat = VareZevYht2::fe_OnkoTiedosto(tilastotTiedosto()) &&
                               VareZevYht2::fe_LueRivi(tilastotTiedosto()) == QLatin1String("1");
            return true;
        }
        // tasmaa has emptied syotetty by now, but kopio still holds the text if the second file
        // was not tested.
        pyyhi(kopio);
        pyyhi(uusiksi);
        platform::forms::MsgBox(QStringLiteral("Väärä salasana. En voi käynnistää ohjelmaa."), platform::forms::vbOKOnly,
                                QStringLiteral("VÄÄRÄ SALASANA - ") + info);
        return false;
    });
}

}  // namespace QmvAloitus

frmSalasana::frmSalasana(QWidget *parent) : platform::forms::HiddenDialog(parent)
{
    setObjectName(QStringLiteral("frmSalasana"));
    setWindowTitle(QStringLiteral("VELMOR LASKUTUS"));
    Label1 = new QLabel(QStringLiteral("Syötä salasana"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtSalasana = new QLineEdit(this);
    txtSalasana->setObjectName(QStringLiteral("txtSalasana"));
    txtSalasana->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto *asettelu = new QVBoxLayout(this);
    asettelu->addWidget(Label1);
    asettelu->addWidget(txtSalasana);
    asettelu->addWidget(cmdOK, 0, Qt::AlignRight);
    // The typed text stays in the box when OK is pressed; SaaKaynnistaa reads it after showModal
    // returns and then clears it.
    connect(cmdOK, &QPushButton::clicked, this, &HiddenDialog::ok);
}
