#pragma once
// Reading a printed PDF back as a reader and a bank's scanner do: its text through pdftotext, and
// the bank barcode of the lower part of an A4 sheet through a 600 dpi raster (pdftoppm) and zbarimg.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The standard output of the program; "<virhe>" when it fails or does not end in a minute.
inline QString ajaOhjelma(const QString &ohjelma, const QStringList &argumentit)
{
    QProcess p;
    p.start(ohjelma, argumentit);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("<virhe>");
    // zbarimg ends with 4 when it finds no code: that is an answer, not a failure.
    if (p.exitCode() != 0 && !(p.exitCode() == 4 && ohjelma.endsWith(QLatin1String("zbarimg"))))
        return QStringLiteral("<virhe>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// True when the tools are there (scripts/install-deps.sh installs them).
inline bool pdfTyokalut()
{
    for (const char *ohjelma : {"pdftotext", "pdftoppm", "zbarimg"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(ohjelma)).isEmpty())
            return false;
    return true;
}

// The text of the PDF laid out as on the page.
inline QString pdfTeksti(const QString &pdf)
{
    return ajaOhjelma(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                      {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The lower part of the first page (from 23,7 cm down) as a 600 dpi grey PNG without smoothing, in
// the folder; its path, or "" when it could not be made.
inline QString alaosanKuva(const QString &pdf, const QDir &kansio)
{
    const QString kuva = kansio.filePath(QStringLiteral("ala"));
    if (ajaOhjelma(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                   {"-r", "600", "-gray", "-png", "-aa", "no", "-aaVector", "no", "-y", "5600", "-H", "1416", "-x", "0",
                    "-W", "4960", "-singlefile", pdf, kuva})
        == QStringLiteral("<virhe>"))
        return QString();
    return kuva + QStringLiteral(".png");
}

// The digits of the Code 128 barcodes the scanner finds in the picture; "" when it finds none.
inline QString luettuViivakoodi(const QString &kuva)
{
    return ajaOhjelma(QStandardPaths::findExecutable(QStringLiteral("zbarimg")),
                      {"--quiet", "--raw", "-Scode128.enable", kuva})
        .trimmed();
}
