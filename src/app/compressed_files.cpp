/*
 * Recognises compressed backup files and unpacks them with libmspack into a VarmistettuKirjoitus.
 * onPakattu() and ilmoitettuPituus() look only at the first bytes, while puraPakattu() gives the
 * library callbacks that read a QFile and write to the target under a length limit. An empty
 * answer from puraPakattu() means success, but the target is not yet finished: the caller must
 * still call its valmis().
 */
#include "app/compressed_files.h"

#include "app/backup_media.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <mspack.h>

namespace levykevarmuus {

namespace {

// libmspack reads and writes through a table of functions; its "file names" here are the
// addresses of these two, so that the library opens nothing by name.
struct Syote {
    QFile *tiedosto = nullptr;
};

// The two flags record why kirjoita() refused a piece, since the library gets just -1 in both
// cases.
struct Tuloste {
    VarmistettuKirjoitus *kirjoitus = nullptr;
    qint64 raja = 0;  // the declared length: nothing beyond it is written
    qint64 kirjoitettu = 0;
    bool liianPitka = false;
    bool kirjoitusvirhe = false;
};

// What libmspack holds as an open file: the input or the output.
struct Kahva {
    // One of the two is set and the other null, which is how the callbacks tell input from output.
    Syote *syote = nullptr;
    Tuloste *tuloste = nullptr;
};

// The "name" is the handle's address, so opening is only a cast back, and sulje() has nothing to
// release.
mspack_file *avaa(mspack_system *, const char *nimi, int)
{
    return reinterpret_cast<mspack_file *>(const_cast<char *>(nimi));
}

void sulje(mspack_file *) {}

int lue(mspack_file *tiedosto, void *puskuri, int maara)
{
    auto *kahva = reinterpret_cast<Kahva *>(tiedosto);
    if (!kahva->syote)
        return -1;
    const qint64 n = kahva->syote->tiedosto->read(static_cast<char *>(puskuri), maara);
    return n < 0 ? -1 : int(n);
}

int kirjoita(mspack_file *tiedosto, void *puskuri, int maara)
{
    auto *kahva = reinterpret_cast<Kahva *>(tiedosto);
    Tuloste *t = kahva->tuloste;
    if (!t)
        return -1;
    // A piece that would cross the limit is refused whole: with raja 1000 and 900 written, 128
    // bytes exceed the 100 left. Subtracting keeps the sum from overflowing.
    if (maara > t->raja - t->kirjoitettu) {
        t->liianPitka = true;
        return -1;
    }
    if (!t->kirjoitus->kirjoita(static_cast<const char *>(puskuri), maara)) {
        t->kirjoitusvirhe = true;
        return -1;
    }
    t->kirjoitettu += maara;
    return maara;
}

// Only the input can be moved. An offset from the start is used as it is; the other modes add the
// position or the size first, and a negative result is refused.
int siirry(mspack_file *tiedosto, off_t kohta, int tapa)
{
    auto *kahva = reinterpret_cast<Kahva *>(tiedosto);
    if (!kahva->syote)
        return -1;
    QFile *f = kahva->syote->tiedosto;
    qint64 uusi = kohta;
    if (tapa == MSPACK_SYS_SEEK_CUR)
        uusi += f->pos();
    else if (tapa == MSPACK_SYS_SEEK_END)
        uusi += f->size();
    return uusi >= 0 && f->seek(uusi) ? 0 : -1;
}

off_t kohdassa(mspack_file *tiedosto)
{
    auto *kahva = reinterpret_cast<Kahva *>(tiedosto);
    return kahva->syote ? off_t(kahva->syote->tiedosto->pos()) : off_t(0);
}

void viesti(mspack_file *, const char *, ...) {}

void *varaa(mspack_system *, size_t maara)
{
    return std::malloc(maara);
}

void vapauta(void *muisti)
{
    std::free(muisti);
}

// The library passes the source first, the reverse of memcpy.
void kopioi(void *lahde, void *kohde, size_t maara)
{
    std::memcpy(kohde, lahde, maara);
}

mspack_system jarjestelma()
{
    mspack_system s{};
    s.open = avaa;
    s.close = sulje;
    s.read = lue;
    s.write = kirjoita;
    s.seek = siirry;
    s.tell = kohdassa;
    s.message = viesti;
    s.alloc = varaa;
    s.free = vapauta;
    s.copy = kopioi;
    s.null_ptr = nullptr;
    return s;
}

// Holds the decompressor so that each early return frees it. The table it is given must outlive
// it, hence s is declared before purkaja. d is null when creation failed.
struct Purkaja {
    explicit Purkaja(mspack_system *s) : d(mspack_create_szdd_decompressor(s)) {}
    ~Purkaja()
    {
        if (d)
            mspack_destroy_szdd_decompressor(d);
    }
    msszdd_decompressor *d;
};

const char *nimena(Kahva &kahva)
{
    return reinterpret_cast<const char *>(&kahva);
}

}  // namespace

// Both signatures are compared over eight bytes, so a shorter file does not match.
bool onPakattu(const QString &polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray alku = f.read(8);
    return alku == QByteArray("SZDD\x88\xF0\x27\x33", 8) || alku == QByteArray("SZ \x88\xF0\x27\x33\xD1", 8);
}

qint64 ilmoitettuPituus(const QString &polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray alku = f.read(14);
    if (alku.size() < 14 || !alku.startsWith("SZDD"))
        return 0;
    qint64 pituus = 0;
    // Bytes 10 to 13 hold the length, lowest byte first, so the loop starts from the highest: 00
    // 10 00 00 (hex) gives 4096. The quint8 cast keeps bytes from 80 hex up from turning negative.
    for (int i = 3; i >= 0; --i)
        pituus = (pituus << 8) | quint8(alku.at(10 + i));
    return pituus;
}

QString puraPakattu(const QString &lahde, VarmistettuKirjoitus &kohde)
{
    int testi = 0;
    // Checks that the library was built with the same file offset size as this program; otherwise
    // the callbacks would misread their arguments.
    MSPACK_SYS_SELFTEST(testi);
    if (testi != MSPACK_ERR_OK)
        return QStringLiteral("purkukirjaston asennus on virheellinen");

    QFile tiedosto(lahde);
    if (!tiedosto.open(QIODevice::ReadOnly))
        return QStringLiteral("tiedostoa ei voi lukea (") + tiedosto.errorString() + u')';
    Syote syote{&tiedosto};
    Tuloste tuloste{&kohde};
    Kahva sisaan{&syote, nullptr};
    Kahva ulos{nullptr, &tuloste};

    mspack_system s = jarjestelma();
    Purkaja purkaja(&s);
    if (!purkaja.d)
        return QStringLiteral("muisti loppui");
    msszddd_header *otsake = purkaja.d->open(purkaja.d, nimena(sisaan));
    if (!otsake) {
        return purkaja.d->last_error(purkaja.d) == MSPACK_ERR_SIGNATURE
                   ? QStringLiteral("tiedosto ei ole pakattu varmuuskopiotiedosto")
                   : QStringLiteral("tiedoston alku on vioittunut");
    }
    const qint64 ilmoitettu = otsake->length;
    QString syy;
    // The declared length is judged before anything is unpacked, as it becomes the write limit.
    if (ilmoitettu < 0 || ilmoitettu > kSuurinPurettava) {
        syy = QStringLiteral("tiedoston ilmoittama koko %1 tavua on liian suuri").arg(ilmoitettu);
    } else {
        tuloste.raja = ilmoitettu;
        // The callback's own flags are examined before the library's code, because they name the
        // real cause. A stream that ends early without an error is caught last, by comparing the
        // lengths.
        const int tulos = purkaja.d->extract(purkaja.d, otsake, nimena(ulos));
        if (tuloste.kirjoitusvirhe)
            syy = QStringLiteral("purettua tiedostoa ei voi kirjoittaa (") + kohde.tulos().teksti + u')';
        else if (tuloste.liianPitka)
            syy = QStringLiteral("tiedosto on vioittunut: purettuna se on pidempi kuin ilmoitetut %1 tavua")
                      .arg(ilmoitettu);
        else if (tulos != MSPACK_ERR_OK)
            syy = QStringLiteral("tiedosto on vioittunut (purkuvirhe %1)").arg(tulos);
        else if (tuloste.kirjoitettu != ilmoitettu)
            syy = QStringLiteral("tiedosto on vioittunut: purettuna %1 tavua, ilmoitettu %2 tavua")
                      .arg(tuloste.kirjoitettu)
                      .arg(ilmoitettu);
    }
    // The header belongs to the decompressor and is released on both branches, before purkaja
    // itself goes.
    purkaja.d->close(purkaja.d, otsake);
    return syy;
}

}  // namespace levykevarmuus
