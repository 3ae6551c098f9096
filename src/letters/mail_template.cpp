/*
 * Turns a user's command template into a program with arguments and runs it. muodostaKomento
 * checks the template and fills a Komento, which komentoTekstina shows as text and suoritaKomento
 * runs. Errors come back as Finnish messages, with the empty text for success.
 */
#include "letters/mail_template.h"

#include "platform/shell/processes.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Meilaus {

namespace {

QString korvaaSanassa(const QString &sana, const Paikkamerkit &arvot)
{
    QString tulos;
    for (qsizetype i = 0; i < sana.size(); ++i) {
        // One pass, so a value is not searched again: a subject holding "%3" stays as written.
        // "%9" or a lone "%" is copied unchanged.
        if (sana[i] == u'%' && i + 1 < sana.size() && sana[i + 1] >= u'1' && sana[i + 1] <= u'8') {
            // "%1" gives index 0; a placeholder beyond the end of the list becomes empty.
            const int n = sana[i + 1].unicode() - u'1';
            tulos += n < arvot.size() ? arvot[n] : QString();
            ++i;
        } else {
            tulos += sana[i];
        }
    }
    return tulos;
}

QString loydaOhjelma(const QString &nimi)
{
    // A name with a slash is taken as a path, any other is looked up on PATH.
    if (nimi.contains(u'/')) {
        const QFileInfo tieto(nimi);
        return tieto.isFile() && tieto.isExecutable() ? tieto.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(nimi);
}

}  // namespace

QString muodostaKomento(const QString &malli, const Paikkamerkit &arvot, Komento &komento)
{
    // Tested on the whole template before splitting, so quotes around "%7" make no difference.
    if (malli.contains(QStringLiteral("%7")))
        return QStringLiteral("Salasanaa ei anneta komentorivillä.");
    const QStringList sanat = QProcess::splitCommand(malli);
    if (sanat.isEmpty())
        return QStringLiteral("Lähetyskomento puuttuu, kirjoita komento.");
    const QString ohjelma = loydaOhjelma(sanat.first());
    if (ohjelma.isEmpty())
        return QStringLiteral("Lähetysohjelmaa ") + sanat.first() +
               QStringLiteral(" ei löydy tai sitä ei voi suorittaa. Tarkista komento.");
    // `komento` is touched only after all checks, so on an error the caller's value is unchanged.
    komento.ohjelma = ohjelma;
    komento.argumentit.clear();
    // Starts at 1: the program's own word gets no placeholder values.
    for (qsizetype i = 1; i < sanat.size(); ++i)
        komento.argumentit << korvaaSanassa(sanat[i], arvot);
    return {};
}

QString komentoTekstina(const Komento &komento)
{
    QStringList sanat{komento.ohjelma};
    // For reading only: quotes inside a value are not escaped. An empty argument shows as "" so
    // that it can be seen.
    for (const QString &a : komento.argumentit)
        sanat << (a.isEmpty() || a.contains(u' ') ? u'"' + a + u'"' : a);
    return sanat.join(u' ');
}

QString suoritaKomento(const Komento &komento)
{
    // The limit is 600 seconds. The exit code means something only once the program has started
    // and finished, hence the order of the tests.
    const platform::shell::RunResult r = platform::shell::runAndWait(komento.ohjelma, komento.argumentit, 600);
    if (!r.started)
        return QStringLiteral("Ohjelmaa ") + komento.ohjelma + QStringLiteral(" ei voitu käynnistää.");
    if (!r.finished)
        return QStringLiteral("Ohjelma ") + komento.ohjelma + QStringLiteral(" ei päättynyt kymmenessä minuutissa.");
    if (r.crashed || r.exitCode != 0)
        return QStringLiteral("Ohjelma ") + komento.ohjelma + QStringLiteral(" päättyi virhekoodiin ") +
               QString::number(r.exitCode) + u'.';
    return {};
}

}  // namespace Meilaus
