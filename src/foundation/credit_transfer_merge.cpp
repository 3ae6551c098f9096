// Merging two payment files of the credit-transfer writer into one.
#include "foundation/credit_transfer_file.h"

#include "foundation/xml_lines.h"
#include "platform/forms/MsgBox.h"
#include "platform/text/textfiles.h"

#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Far beyond any payment run; a bigger file is not one of ours.
constexpr qint64 kSuurinMaksutiedosto = 100LL * 1024 * 1024;

struct LuettuMaksutiedosto {
    QStringList rivit;
    qsizetype maksutiedot = -1;  // the first "<PmtInf>" line
    qsizetype sanomanLoppu = -1; // the first "</pain.001.001.02>" line after it
    qint64 tapahtumia = 0;       // the sum of the "<NbOfTxs>" lines
};

bool sisaltaaTagin(const QString &rivi, const char *tagi)
{
    return rivi.contains(QLatin1String(tagi));
}

// The file's lines when it is a whole payment file of this writer: UTF-8, the message start, a
// transaction count, a payment block and the message end after it. Empty otherwise.
std::optional<LuettuMaksutiedosto> luettuMaksutiedosto(const QString &polku)
{
    const QFileInfo tiedot(polku);
    if (tiedot.exists() && tiedot.size() > kSuurinMaksutiedosto)
        return std::nullopt;
    const QByteArray tavut = platform::text::readBytes(polku);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString teksti = utf8.decode(tavut);
    if (utf8.hasError())
        return std::nullopt;

    LuettuMaksutiedosto t;
    t.rivit = teksti.split(QLatin1Char('\n'));
    for (QString &rivi : t.rivit)
        if (rivi.endsWith(QLatin1Char('\r')))
            rivi.chop(1);
    if (!t.rivit.isEmpty() && t.rivit.last().isEmpty())
        t.rivit.removeLast();

    bool sanomanAlku = false;
    bool lukumaara = false;
    for (qsizetype i = 0; i < t.rivit.size(); ++i) {
        const QString &rivi = t.rivit.at(i);
        if (sisaltaaTagin(rivi, "<NbOfTxs>")) {
            const QString arvo = SEPA::fe_taginArvo(rivi, QStringLiteral("NbOfTxs"));
            bool numero = arvo.size() <= 15 && !arvo.isEmpty();
            for (QChar c : arvo)
                numero = numero && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (!numero)
                return std::nullopt;
            t.tapahtumia += arvo.toLongLong();
            lukumaara = lukumaara || t.maksutiedot < 0;
        }
        if (t.maksutiedot < 0) {
            sanomanAlku = sanomanAlku || sisaltaaTagin(rivi, "<pain.001.001.02>");
            if (sisaltaaTagin(rivi, "<PmtInf>"))
                t.maksutiedot = i;
        } else if (t.sanomanLoppu < 0 && sisaltaaTagin(rivi, "</pain.001.001.02>")) {
            t.sanomanLoppu = i;
        }
    }
    if (!sanomanAlku || !lukumaara || t.maksutiedot < 0 || t.sanomanLoppu < 0)
        return std::nullopt;
    return t;
}

void eiMaksutiedosto(const QString &polku)
{
    platform::forms::MsgBox(QStringLiteral("Tiedosto ") + polku
                                + QStringLiteral(" ei ole kokonainen tilisiirtojen maksutiedosto (pain.001.001.02).\n"
                                                 "Maksutiedostoja ei yhdistetty."),
                            platform::forms::vbExclamation);
}

}  // namespace

namespace SEPA {

bool SEPA_YhdisteleMaksutiedostot(const QString &ensimmainen, const QString &toinen, const QString &kohde)
{
    const auto eka = luettuMaksutiedosto(ensimmainen);
    if (!eka) {
        eiMaksutiedosto(ensimmainen);
        return false;
    }
    const auto toka = luettuMaksutiedosto(toinen);
    if (!toka) {
        eiMaksutiedosto(toinen);
        return false;
    }

    const QString yhteensa = QStringLiteral("<NbOfTxs>%1</NbOfTxs>").arg(eka->tapahtumia + toka->tapahtumia);
    QStringList rivit;
    for (qsizetype i = 0; i < eka->maksutiedot; ++i)
        rivit << (sisaltaaTagin(eka->rivit.at(i), "<NbOfTxs>") ? yhteensa : eka->rivit.at(i));
    rivit << eka->rivit.mid(eka->maksutiedot, eka->sanomanLoppu - eka->maksutiedot);
    rivit << toka->rivit.mid(toka->maksutiedot);
    platform::text::writeLines(kohde, rivit, platform::text::Codec::Utf8);
    return true;
}

}  // namespace SEPA
