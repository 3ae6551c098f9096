/*
 * Answers questions about the entry window's options from small key files in the company folder.
 * The keys of "kursori.oma" and "ketjunva.oma" are read here straight from the file, the others
 * through the settings objects of their dialogs. Where a file offers several choices, they are
 * tested in a fixed order and the first one set wins, with a default at the end.
 */
#include "documents/screen/entry_settings_files.h"

#include "company/einvoice_address_field.h"

#include "foundation/session_globals.h"
#include "foundation/data_root.h"
#include "foundation/error_reporter.h"
#include "foundation/files.h"
#include "foundation/settings_files.h"
#include "documents/document/option_dialog_settings.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>

namespace LsLaskunSyotto {

namespace {

QString yritystiedosto(const char *nimi)
{
    // The folder and the name are joined without a separator, so gTyoHakemisto has to end in a
    // slash.
    return VareZevYht2::foundPath(QmvAloitus::gTyoHakemisto + QString::fromLatin1(nimi));
}

QString arvo(const QString &polku, const QString &avain)
{
    return VareZevYht2::fe_LueAsetus(polku, QString(), avain);
}

bool valittu(const QString &polku, const char *avain)
{
    // Set means 1, or True or Tosi in upper or lower case. Everything else, such as an empty value
    // or -1, counts as not set.
    const QString a = arvo(polku, QString::fromLatin1(avain));
    return a == QLatin1String("1") || a.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           a.compare(QLatin1String("Tosi"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QStringList oletusLasots34Rivit()
{
    QStringList rivit{QStringLiteral("chkPiilota = 0")};
    for (int i = 5; i >= 0; --i)
        rivit << QStringLiteral("cboAkKentta(%1) =").arg(i);
    // The caption number is one above the index: txtOtsikko(5) gets "Lisätieto 6" and is written
    // first, txtOtsikko(0) gets "Lisätieto 1" and comes last.
    for (int i = 5; i >= 0; --i)
        rivit << QStringLiteral("txtOtsikko(%1) = Lisätieto %2").arg(i).arg(i + 1);
    return rivit;
}

void luoOletusLasots34()
{
    VareZevYht2::trap({4201, QStringLiteral("frmLasku"), QStringLiteral("Form_Load")}, {}, [&] {
        const QString polku = yritystiedosto("lasots34.oma");
        // An existing file is left alone, so captions already changed by the user are not
        // overwritten by the defaults.
        if (!QFileInfo::exists(polku))
            platform::text::writeLines(polku, oletusLasots34Rivit());
    });
}

QString lisakentanOtsikko(int i)
{
    // The field of the e-invoice address carries its one caption, whatever the settings call it.
    if (lisakentanKentta(i) == KoVerkkolaskukentta::kentta())
        return KoVerkkolaskukentta::otsikko();
    return lisakenttienAsetukset().arvo(QStringLiteral("txtOtsikko(%1)").arg(i));
}

bool lisakentatPiilossa()
{
    return lisakenttienAsetukset().valittu(QStringLiteral("chkPiilota"));
}

bool toimitusosoiteLaskutusosoitteenJalkeen()
{
    return tabulointijarjestyksenAsetukset().valittu(QStringLiteral("chkToimOs"));
}

Kursorinpaikka kursorinPaikka()
{
    const QString polku = yritystiedosto("kursori.oma");
    // The billing address is tested first and wins if both options are set; with neither set the
    // cursor goes to the customer number.
    if (valittu(polku, "optLaskOs"))
        return Kursorinpaikka::Laskutusosoite;
    if (valittu(polku, "optTriviTnro"))
        return Kursorinpaikka::Tuoterivi;
    return Kursorinpaikka::Asiakasnumero;
}

QString ketjunvaTyoasemakopio()
{
    // In place of the workstation's own drive: the per-user folder, under the company folder's path.
    QString kansio = QmvAloitus::gTyoHakemisto;
    // The per-user folder comes without a closing slash, so the company path must bring one:
    // "firma/a/" becomes "/firma/a/" before the two are joined.
    if (!kansio.startsWith(u'/'))
        kansio.prepend(u'/');
    return VareZevYht2::fe_LokaaliLevyasema() + kansio + QStringLiteral("ketjunva.oma");
}

bool yritysTyoasemalla()
{
    const QString oma = VareZevYht2::fe_LokaaliLevyasema();
    // The added slash keeps a sibling folder from passing as a subfolder: with "/home/a" as the
    // per-user folder, "/home/ab/" does not match. An empty per-user folder also gives true, and
    // then no workstation copy is looked for.
    return oma.isEmpty() || QmvAloitus::gTyoHakemisto.startsWith(oma + u'/');
}

QString ketjunvaVoimassa()
{
    if (!yritysTyoasemalla()) {
        const QString kopio = VareZevYht2::foundPath(ketjunvaTyoasemakopio());
        if (QFileInfo::exists(kopio))
            return kopio;
    }
    return yritystiedosto("ketjunva.oma");
}

QString oletusLaji()
{
    const QString polku = ketjunvaVoimassa();
    // Receipt is tested before order and order before delivery note; with none of them set, or no
    // file, the kind is invoice.
    if (valittu(polku, "optKuitti"))
        return QStringLiteral("kuitti");
    if (valittu(polku, "optTilaus"))
        return QStringLiteral("tilaus");
    if (valittu(polku, "optLahete"))
        return QStringLiteral("lähete");
    return QStringLiteral("lasku");
}

bool alaVarmistaOsoitegrideja()
{
    return asiakkaanTallentumisenAsetukset().valittu(QStringLiteral("chkAlaVarmistaGriditietojaLaskOsToimOs"));
}

bool alaVarmistaMuitaGrideja()
{
    return asiakkaanTallentumisenAsetukset().valittu(QStringLiteral("chkAlaVarmistaGriditietojaMuissakaan"));
}

}  // namespace LsLaskunSyotto
