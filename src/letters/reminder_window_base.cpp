/*
 * Ties the controls of a reminder window to their behaviour: looks them up by name, connects their
 * signals, keeps the help label current and gathers the fields into the settings of an eKirje run.
 * kytkeYhteiset() has to come first, because the handlers and ajonAsetukset() work on the pointers
 * and help texts it stores. After that, focus changes arrive through eventFilter() and edits
 * through textChanged, and both end in a label text. ajonAsetukset() reads the controls at the
 * moment it is called, so no typed value is cached here.
 */
#include "letters/reminder_window_base.h"

#include "foundation/globals.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/MsgBox.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A line edit's maximum as the letter texts show it: 0 when the box has none of its own.
int nakyvaMaksimi(const QLineEdit *box)
{
    // A fresh QLineEdit supplies Qt's default limit for the comparison. A box limited to 70 gives
    // 70; one left at the default gives 0, and after twelve characters the hint reads "Rivin
    // pituus 12/0".
    return box->maxLength() == QLineEdit().maxLength() ? 0 : box->maxLength();
}

// "txtPerintateksti(3)" and "txtPerintateksti_3" are "txtPerintateksti"; other names as they are.
QString perusnimi(const QString &nimi)
{
    // Both cuts need at least one character before the mark, so a name that begins with "(" or "_"
    // does not become an empty key.
    const qsizetype sulku = nimi.indexOf(u'(');
    if (sulku > 0)
        return nimi.left(sulku);
    const qsizetype viiva = nimi.lastIndexOf(u'_');
    if (viiva > 0) {
        // The underscore counts as an index mark only when a whole number follows: "txt_nimi" and
        // "txt_" both fail toInt and keep their full names.
        bool numero = false;
        nimi.mid(viiva + 1).toInt(&numero);
        if (numero)
            return nimi.left(viiva);
    }
    return nimi;
}

}  // namespace

// Call it once, when the .ui's controls exist. A second call would connect the signals again and
// run the handlers twice per change. The password box, the command button and the total label are
// used without a null check, so each window's .ui must have them.
void Karhuikkuna::kytkeYhteiset(const QHash<QString, QString> &ohjeet)
{
    // Stored before the loop at the end, which asks m_ohjeet which widgets to watch.
    m_ohjeet = ohjeet;
    // findChild matches the object name exactly, case included, and gives nullptr when no child
    // has that name and type; renaming a control in a .ui therefore breaks its link here without a
    // compile error.
    const auto rivi = [this](const char *nimi) { return findChild<QLineEdit *>(QString::fromLatin1(nimi)); };
    const auto valinta = [this](const char *nimi) { return findChild<QRadioButton *>(QString::fromLatin1(nimi)); };
    txtTiedosto = rivi("txtTiedosto");
    txtAsiakastunnus = rivi("txtAsiakastunnus");
    txtSalasana = rivi("txtSalasana");
    txtPalvelutoimenpiteet = rivi("txtPalvelutoimenpiteet");
    txtKirjeluokka = rivi("txtKirjeluokka");
    txtYhteystiedot = rivi("txtYhteystiedot");
    txtLomakePohja = rivi("txtLomakePohja");
    txtSahkoposti = rivi("txtSahkoposti");
    txtWWW = rivi("txtWWW");
    txtLisatieto = rivi("txtLisatieto");
    txtKomento = rivi("txtKomento");
    optASCII = valinta("optASCII");
    optEBCDIC = valinta("optEBCDIC");
    optISO8559 = valinta("optISO8559");
    optMuistio = valinta("optMuistio");
    optSuorita = valinta("optSuorita");
    optEiToimenpiteita = valinta("optEiToimenpiteita");
    cmdValitseKomento = findChild<QPushButton *>(QStringLiteral("cmdValitseKomento"));
    lblSaratYht = findChild<QLabel *>(QStringLiteral("lblSaratYht"));
    lblVinkki = findChild<QLabel *>(QStringLiteral("lblVinkki"));
    txtTuoteSaranLeveys = platform::forms::ControlArray<QLineEdit>::find(this, QStringLiteral("txtTuoteSaranLeveys"));
    txtPerintateksti = platform::forms::ControlArray<QLineEdit>::find(this, QStringLiteral("txtPerintateksti"));

    // The password never shows and is kept protected in the settings file.
    txtSalasana->setEchoMode(QLineEdit::Password);
    connect(cmdValitseKomento, &QPushButton::clicked, this, [this] { cmdValitseKomento_Click(); });
    // The lambda calls a virtual method, so a window that overrides it gets its own version.
    // setText() from code emits textChanged as well. No total is computed here: the label first
    // follows when a width changes after this call.
    for (QLineEdit *leveys : txtTuoteSaranLeveys.members())
        connect(leveys, &QLineEdit::textChanged, this, [this] { txtTuoteSaranLeveys_Change(); });
    // The box is captured so that its own limit is read at every change. The length replaces
    // whatever focus hint the label was showing.
    for (QLineEdit *teksti : txtPerintateksti.members())
        connect(teksti, &QLineEdit::textChanged, this, [this, teksti](const QString &t) {
            Vinkki(QStringLiteral("Rivin pituus %1/%2").arg(t.size()).arg(nakyvaMaksimi(teksti)));
        });
    // Only widgets with a help text get the filter, and only those that exist now; a control
    // created later is not watched. Comparing base names lets the single entry
    // "txtTuoteSaranLeveys" serve all the width boxes.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (m_ohjeet.contains(perusnimi(w->objectName())))
            w->installEventFilter(this);
    }
}

// Looks up the hint by the same base name that kytkeYhteiset() used to install the filter. The
// event is only observed: the base class's answer is returned, so the control still gets its
// focus.
bool Karhuikkuna::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    if (tapahtuma->type() == QEvent::FocusIn) {
        const QString ohje = m_ohjeet.value(perusnimi(kohde->objectName()));
        // An empty text leaves the previous hint standing instead of blanking the label.
        if (!ohje.isEmpty())
            Vinkki(ohje);
    }
    return QDialog::eventFilter(kohde, tapahtuma);
}

// The label may be missing from a window; the hint is then dropped.
void Karhuikkuna::Vinkki(const QString &teksti)
{
    if (lblVinkki)
        lblVinkki->setText(teksti);
}

// Adds up all nine boxes anew at each change instead of tracking differences, so the order of
// edits doesn't matter. Widths 10, 0 and 25 with the rest at 0 show 35.
void Karhuikkuna::txtTuoteSaranLeveys_Change()
{
    KarhueKirje::Leveydet leveydet{};
    // The control array counts from 1 and the widths from 0: the last round, i = 8, reads box 9.
    for (int i = 0; i < KarhueKirje::kSarakkeita; ++i)
        leveydet[i] = KarhueKirje::sarakkeenLeveys(txtTuoteSaranLeveys[i + 1]->text());
    lblSaratYht->setText(QString::number(KarhueKirje::kokonaisleveys(leveydet)));
}

// The command field changes only at the very end; cancelling the dialog or choosing an unsuitable
// file keeps the earlier command.
void Karhuikkuna::cmdValitseKomento_Click()
{
    platform::forms::CommonDialog dialogi(this);
    dialogi.DialogTitle = QStringLiteral("Valitse suoritettava komento");
    dialogi.Filter = QStringLiteral("Ohjelmat (*)|*||");
    dialogi.InitDir = VareZevYht2::gJuurenPolku;
    dialogi.Flags = 4100;
    if (!dialogi.ShowOpen() || dialogi.FileName.isEmpty())
        return;
    const QFileInfo valittu(dialogi.FileName);
    // The dialog's filter lets every file through, so the choice is checked afterwards. isFile()
    // is needed beside isExecutable() because a folder can carry the execute permission too.
    if (!valittu.isFile() || !valittu.isExecutable()) {
        platform::forms::MsgBox(QStringLiteral("Tiedosto ") + dialogi.FileName +
                                    QStringLiteral(" ei ole suoritettava ohjelma."),
                                platform::forms::vbExclamation);
        return;
    }
    txtKomento->setText(dialogi.FileName);
}

// optASCII is not read: code page 850 is the answer whenever neither of the other two buttons is
// checked, also when none is.
eKirje::Merkisto Karhuikkuna::merkisto() const
{
    if (optEBCDIC->isChecked())
        return eKirje::Merkisto::Ebcdic;
    if (optISO8559->isChecked())
        return eKirje::Merkisto::Iso8859;
    return eKirje::Merkisto::Ascii850;
}

// Works like merkisto(): opening in the notepad is the fallback when neither of the other buttons
// is checked.
eKirje::Toimenpide Karhuikkuna::toimenpide() const
{
    if (optSuorita->isChecked())
        return eKirje::Toimenpide::Suorita;
    if (optEiToimenpiteita->isChecked())
        return eKirje::Toimenpide::Ei;
    return eKirje::Toimenpide::Muistio;
}

// Fills only what the window knows. The company's and ledger's fields, and the flags
// ytunnusTekstina and jatkosivut, keep their defaults in the result, so they must be set before
// letters are written.
KarhueKirje::eKirjeAjo Karhuikkuna::ajonAsetukset(int ensimmainenTeksti) const
{
    KarhueKirje::eKirjeAjo ajo;
    // A reference into ajo, not a copy: what is set through k is returned with ajo.
    KarhueKirje::Kirjeasetukset &k = ajo.kirje;
    k.merkisto = merkisto();
    k.lomakepohja = txtLomakePohja->text();
    // Reads the widths with the same function as the total label, so the run uses the numbers the
    // user saw added up.
    for (int i = 0; i < KarhueKirje::kSarakkeita; ++i)
        k.leveydet[i] = KarhueKirje::sarakkeenLeveys(txtTuoteSaranLeveys[i + 1]->text());
    // Takes nine boxes in a row: 1 gives texts 1 to 9, 10 would give 10 to 18, and all nine
    // indexes must exist in the window. Empty boxes are added too, which keeps every text on its
    // own line of the letter.
    for (int i = ensimmainenTeksti; i < ensimmainenTeksti + 9; ++i)
        k.tekstit << txtPerintateksti[i]->text();
    k.sahkoposti = txtSahkoposti->text();
    k.www = txtWWW->text();
    k.lisatieto = txtLisatieto->text();
    // The values go in by position, so their order here must match the order of the members they
    // initialise.
    ajo.palvelu = {txtAsiakastunnus->text(), txtSalasana->text(), txtPalvelutoimenpiteet->text(),
                   txtKirjeluokka->text(), txtYhteystiedot->text()};
    ajo.tiedosto = txtTiedosto->text();
    ajo.toimenpide = toimenpide();
    ajo.komento = txtKomento->text();
    return ajo;
}

// Copies the leading rows of a fixed table into a hash. A negative count takes them all, 0 takes
// none, and a count beyond the table stops at its end.
QHash<QString, QString> Karhuikkuna::ohjeet(int rivia)
{
    // Row order matters: the first 17 rows, txtTiedosto to txtKomento, are the ones
    // kYhteisiaOhjeita selects. A new shared row belongs among them with that constant raised; a
    // row for the dunning window alone goes after them. Keys are case-sensitive and carry no
    // index, as perusnimi() returns them. The table is built once, at the first call.
    static const QList<QPair<QString, QString>> taulukko = {
        {QStringLiteral("txtTiedosto"), QStringLiteral("Mille nimelle eKirjetiedosto tallennetaan, esim ekirje/POSTIA.EPL yrityksen kansiossa")},
        {QStringLiteral("txtAsiakastunnus"),
         QStringLiteral("saadaan allekirjoitettaessa eKirjesopimus Postin kanssa. EPL1 tietueen positio 5-10")},
        {QStringLiteral("txtSalasana"),
         QStringLiteral("Posti/Atkos antaa asiakastunnuksen vastuuhenkilölle. EPL1 tietueen positio 11:14")},
        {QStringLiteral("txtPalvelutoimenpiteet"),
         QStringLiteral("T=testitulostus; J=tiedonsiirtotesti, ei tulostusta; tyhjä=normaali tuotantoaineisto; "
                        "0=normaali tuotantoaineisto; E=erikoistyö. EPL1 tietueen positio 16")},
        {QStringLiteral("txtKirjeluokka"),
         QStringLiteral("1=1.luokka; 2=2. luokka; 3=kirjatu kirje; 4=saantitodistuksellinen kirje. EPL1 tietueen positio 20")},
        {QStringLiteral("txtYhteystiedot"),
         QStringLiteral("lähettäjä/puhelinnumero/fax numero. Testauksen kannalta erittäin tärkeä. EPL1 tietueen positio 41:80")},
        {QStringLiteral("txtLomakePohja"), QStringLiteral("Lomakepohja AINA EPL89816")},
        {QStringLiteral("txtSahkoposti"),
         QStringLiteral("Laskun alaosaan myyjän yhteystietoihin tulostuva yhteystieto, esim sähköposti")},
        {QStringLiteral("txtWWW"), QStringLiteral("Laskun alaosaan myyjän yhteystietoihin tulostuva yhteystieto, esim www-osoite")},
        {QStringLiteral("txtLisatieto"), QStringLiteral("Laskun alaosan yhteystietoihin tulostuva yhteystieto")},
        {QStringLiteral("txtTuoteSaranLeveys"),
         QStringLiteral("määritää, kuinka leveänä laskun tuoteriveihin ao. kenttä tulostuu, 0=kenttä on suljettu, 10=kenttä "
                        "tulostuu 10 merkin mittaisena. Ohjelma lisää automaattisesti kahden avoinna olevan kentän väliin "
                        "yhden välilyönnin jotta kentät eivät tulostuisi kiinni toisiinsa")},
        {QStringLiteral("optASCII"),
         QStringLiteral("tallennettavan ekirjetiedoston merkistö on ASCII (PC-koodisivu 850) (Dos ääkköset)")},
        {QStringLiteral("optISO8559"), QStringLiteral("tallennettavan ekirjetiedoston merkistö on ISO 8559-1 (windows ääkköset)")},
        {QStringLiteral("optMuistio"),
         QStringLiteral("Kun eKirjetiedosto on tallennettu, se avataan muistiossa lähempää tarkastelua varten (esim. "
                        "testauksen ajan)")},
        {QStringLiteral("optSuorita"),
         QStringLiteral("Kun ekirjetiedosto on tallennettu, suoritetaan komento (esim. siirto-ohjelman käynnistäminen)")},
        {QStringLiteral("optEiToimenpiteita"),
         QStringLiteral("Kun eKirjetiedosto on tallennettu, ei käynnistetä muistiota/muuta ohjelmaa")},
        {QStringLiteral("txtKomento"), QStringLiteral("Siirto-ohjelman käynnistyskäsky, esim /usr/local/bin/ekirje-siirto")},
        {QStringLiteral("optEKirjeeksi"), QStringLiteral("Tulostetaan perintäkirjeet eKirjeeksi")},
        {QStringLiteral("optPaperille"), QStringLiteral("Tulostetaan perintäkirjeet paperille")},
        {QStringLiteral("chkPerintakertoja"),
         QStringLiteral("Tulostetaan perintäkirje enintään tässä mainittu määrä. Sitten lasku siirretään perintätoimistolle")},
        {QStringLiteral("txtPerintatoimistolle"),
         QStringLiteral("Päivämäärä, johon mennessä suoritus tulee olla tilillä, muuten siirretään perintätoimistolle")},
        {QStringLiteral("chkLaskusta"),
         QStringLiteral("Valitsemalla tämän voit antaa pienimmän ja suurimman laskunnumeron, joista tulostetaan "
                        "perintäkirjeet")},
        {QStringLiteral("txtLaskusta"), QStringLiteral("Pienin laskunnumero, josta tulostetaan perintäkirje")},
        {QStringLiteral("txtLaskuun"), QStringLiteral("Suurin laskunnumero, josta tulostetaan perintäkirje")},
        {QStringLiteral("chkErapaivasta"),
         QStringLiteral("Valitsemalla tämän voit määrittää eräpäivävälin, milloin erääntyneille tulostetaan perintäkirjeet")},
        {QStringLiteral("txtErapaivasta"), QStringLiteral("Tulostetaan perintäkirje, jos eräpäivä on aikaisintaan tämä")},
        {QStringLiteral("txtErapaivaan"),
         QStringLiteral("Tulostetaan perintäkirje, jos eräpäivä on viimesitään tässä ilmoitettu päivä")},
        {QStringLiteral("chkVainLaskupaiva"),
         QStringLiteral("Tulostetaan perintäkirje, vain tiettynä päivänä laskutetuista laskuista")},
        {QStringLiteral("txtVainLaskupaiva"),
         QStringLiteral("Tulostetaan perintäkirje, jos laskun päivämäärä on tässä oleva päivämäärä")},
        {QStringLiteral("chkEiLaskupaiva"),
         QStringLiteral("Ei tulosteta perintäkirjettä tiettynä päivänä laskutetuista laskuista")},
        {QStringLiteral("txtEiLaskuPaiva"), QStringLiteral("Ei tulosteta perintäkirjettä, jos laskun päivä on tämä")},
        {QStringLiteral("chkEiOsaSuorituksia"),
         QStringLiteral("Valitsemalla tämän, voit jättää perintäkirjeet tulostamatta niille, jotka ovat maksaneet "
                        "osasuorituksen laskuun")},
        {QStringLiteral("txtEiOsaSuorituksia"),
         QStringLiteral("Määritä tässä, kuinka monta päivää sitten osasuoritus on pitänyt enintään tulla, jotta ei "
                        "tulosteta perintäkirjettä")},
        {QStringLiteral("chkVaihtoehtoinenPerintateksti"),
         QStringLiteral("Valitsemalla tämän, kaikkiin perintäkirjeisiin tulostuu teksti kohdasta 'vaihtoehtoinen "
                        "perintäteksti'")},
    };
    QHash<QString, QString> tulos;
    for (qsizetype i = 0; i < taulukko.size() && (rivia < 0 || i < rivia); ++i)
        tulos.insert(taulukko[i].first, taulukko[i].second);
    return tulos;
}
