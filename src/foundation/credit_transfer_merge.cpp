// Merging two payment files of the credit-transfer writer into one.
#include "foundation/credit_transfer_file.h"

#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>
#include <optional>

namespace {

// Far beyond any payment run; a bigger file is not one of ours.
constexpr qint64 kSuurinMaksutiedosto = 100LL * 1024 * 1024;

struct LuettuMaksutiedosto {
    QStringList rivit;
    qsizetype maksutiedot = -1;  // the first "<PmtInf>" line
    qsizetype sanomanLoppu = -1; // the first "</pain.001.001.02>" line after it
    qint64 tilisiirtoja = 0;     // its transactions, as its group header counts them
};

bool sisaltaaTagin(const QString &rivi, const char *tagi)
{
    return rivi.contains(QLatin1String(tagi));
}

void eiYhdistetty(const QString &polku, const QString &syy)
{
    platform::forms::MsgBox(QStringLiteral("Tiedosto ") + polku + syy + QStringLiteral("\nMaksutiedostoja ei yhdistetty."),
                            platform::forms::vbExclamation);
}

const QString kEiKokonainen = QStringLiteral(" ei ole kokonainen tilisiirtojen maksutiedosto (pain.001.001.02).");

// The file's lines when it is a whole payment file of this writer: read as XML, its transactions
// as many as its group header says, meeting the schema, and laid out by this writer (a payment
// block and the message end after it on lines of their own). Empty, with the user told why, otherwise.
std::optional<LuettuMaksutiedosto> luettuMaksutiedosto(const QString &polku)
{
    const QFileInfo tiedot(polku);
    if (tiedot.exists() && tiedot.size() > kSuurinMaksutiedosto) {
        eiYhdistetty(polku, kEiKokonainen);
        return std::nullopt;
    }
    const QByteArray tavut = platform::text::readBytes(polku);
    const SEPA::Maksutiedostonsisalto sisalto = SEPA::sepa_LueMaksutiedosto(tavut);
    if (!sisalto.kokonainen) {
        eiYhdistetty(polku, kEiKokonainen);
        return std::nullopt;
    }
    if (sisalto.ilmoitettu != sisalto.tilisiirtoja) {
        eiYhdistetty(polku, QStringLiteral(": ") + SEPA::sepa_MaaranRistiriita(sisalto));
        return std::nullopt;
    }
    const QString virheet = SEPA::sepa_Skeemavirheet(tavut);
    if (!virheet.isEmpty()) {
        eiYhdistetty(polku, QStringLiteral(" ei kelpaa pain.001.001.02-skeemaan:\n") + virheet);
        return std::nullopt;
    }

    LuettuMaksutiedosto t;
    t.tilisiirtoja = sisalto.tilisiirtoja;
    t.rivit = QString::fromUtf8(tavut).split(QLatin1Char('\n'));
    for (QString &rivi : t.rivit)
        if (rivi.endsWith(QLatin1Char('\r')))
            rivi.chop(1);
    if (!t.rivit.isEmpty() && t.rivit.last().isEmpty())
        t.rivit.removeLast();
    for (qsizetype i = 0; i < t.rivit.size(); ++i) {
        const QString &rivi = t.rivit.at(i);
        if (t.maksutiedot < 0) {
            if (rivi.trimmed() == QLatin1String("<PmtInf>"))
                t.maksutiedot = i;
        } else if (rivi.trimmed() == QLatin1String("</pain.001.001.02>")) {
            t.sanomanLoppu = i;
            break;
        }
    }
    if (t.maksutiedot < 0 || t.sanomanLoppu < 0) {
        eiYhdistetty(polku, kEiKokonainen);
        return std::nullopt;
    }
    return t;
}

}  // namespace

namespace SEPA {

bool SEPA_YhdisteleMaksutiedostot(const QString &ensimmainen, const QString &toinen, const QString &kohde)
{
    const auto eka = luettuMaksutiedosto(ensimmainen);
    if (!eka)
        return false;
    const auto toka = luettuMaksutiedosto(toinen);
    if (!toka)
        return false;

    const QString yhteensa = QStringLiteral("<NbOfTxs>%1</NbOfTxs>").arg(eka->tilisiirtoja + toka->tilisiirtoja);
    QStringList rivit;
    for (qsizetype i = 0; i < eka->maksutiedot; ++i)
        rivit << (sisaltaaTagin(eka->rivit.at(i), "<NbOfTxs>") ? yhteensa : eka->rivit.at(i));
    rivit << eka->rivit.mid(eka->maksutiedot, eka->sanomanLoppu - eka->maksutiedot);
    rivit << toka->rivit.mid(toka->maksutiedot);

    // Two whole files make a whole one; checked all the same before it takes the name.
    const QByteArray tavut = sepa_Maksutiedostona(rivit);
    const Maksutiedostonsisalto sisalto = sepa_LueMaksutiedosto(tavut);
    QString syy;
    if (!sisalto.kokonainen)
        syy = kEiKokonainen;
    else if (sisalto.ilmoitettu != sisalto.tilisiirtoja)
        syy = QStringLiteral(": ") + sepa_MaaranRistiriita(sisalto);
    else if (const QString virheet = sepa_Skeemavirheet(tavut); !virheet.isEmpty())
        syy = QStringLiteral(" ei kelpaa pain.001.001.02-skeemaan:\n") + virheet;
    if (!syy.isEmpty()) {
        eiYhdistetty(kohde, syy);
        return false;
    }
    platform::text::writeFileAtomic(kohde, tavut);
    return true;
}

}  // namespace SEPA
