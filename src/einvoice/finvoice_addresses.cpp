/*
 * Cuts place lines and delivery texts at their separators with pure string functions that keep no
 * state. The town and the country are taken from the same remainder after the first blank and the
 * same separator position, so the two always agree on where the line is divided.
 */
#include "einvoice/finvoice_addresses.h"

#include <optional>
#include <utility>

namespace FinvoiceYhteiset {
namespace {

const QString kKuljetusErotin = QStringLiteral("*+*");

// The trimmed text after the postcode; nothing for a line without a blank.
std::optional<QString> postinumeronJalkeen(const QString &paikka)
{
    const qsizetype vali = paikka.indexOf(u' ');
    if (vali < 0)
        return std::nullopt;
    return paikka.mid(vali + 1).trimmed();
}

// Where the country separator begins in the text after the postcode, and its length; -1 for none.
std::pair<qsizetype, qsizetype> maanErotin(const QString &loput, MaanErotus erotus)
{
    switch (erotus) {
    // "10115 Berlin -- Saksa" leaves "Berlin -- Saksa", where the separator is at 7 with length 2:
    // the town is "Berlin" and the country "Saksa".
    case MaanErotus::KaksiViivaa: return {loput.indexOf(QLatin1String("--")), 2};
    // "22100 Mariehamn Åland" gives "Åland". The remainder is already trimmed, so a trailing blank
    // cannot pass for the separator.
    case MaanErotus::Valilyonti: return {loput.lastIndexOf(u' '), 1};
    case MaanErotus::AinaSuomi: break;
    }
    return {-1, 0};
}

}  // namespace

QString Postinumero(const QString &paikka)
{
    const qsizetype vali = paikka.indexOf(u' ');
    return vali < 0 ? paikka : paikka.left(vali);
}

QString Postitoimipaikka(const QString &paikka, MaanErotus erotus)
{
    if (paikka.trimmed().isEmpty())
        return {};
    const auto loput = postinumeronJalkeen(paikka);
    // Without a blank the same text serves as both postcode and town, and Maa gives "SUOMI".
    if (!loput)
        return paikka;
    const qsizetype erotin = maanErotin(*loput, erotus).first;
    return erotin < 0 ? *loput : loput->left(erotin).trimmed();
}

QString Maa(const QString &paikka, MaanErotus erotus)
{
    static const QString suomi = QStringLiteral("SUOMI");
    if (paikka.trimmed().isEmpty())
        return {};
    const auto loput = postinumeronJalkeen(paikka);
    if (!loput)
        return suomi;
    const auto [erotin, pituus] = maanErotin(*loput, erotus);
    return erotin < 0 ? suomi : loput->mid(erotin + pituus).trimmed();
}

QString Kuljetustapa(const QString &toimitus)
{
    const qsizetype erotin = toimitus.indexOf(kKuljetusErotin);
    return erotin < 0 ? toimitus : toimitus.left(erotin).trimmed();
}

QString Kuljetusliike(const QString &toimitus)
{
    const qsizetype erotin = toimitus.indexOf(kKuljetusErotin);
    return erotin < 0 ? QString() : toimitus.mid(erotin + kKuljetusErotin.size()).trimmed();
}

QString fe_EtsiViimeinenSana(const QString &teksti)
{
    const QString t = teksti.trimmed();
    // Without a blank lastIndexOf gives -1, so the cut starts at 0 and keeps the whole text.
    return t.mid(t.lastIndexOf(u' ') + 1).trimmed();
}

}  // namespace FinvoiceYhteiset
