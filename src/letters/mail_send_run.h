#pragma once
// The run list of an e-mail send: the messages go one after another with the program's progress
// window (the recipient and n / total; "&Keskeytä" leaves the rest unsent), an optional pause between them, and on a failure
// with "stop on error" the question to send again, skip or stop. The run ends with the outcome of
// every message: how many were sent, failed and left unsent, and which.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace Meilaus {

struct Lahetettava {
    QString nimi;
    QString osoite;
    // Sends the message: the empty text when it went, else the reason.
    std::function<QString()> laheta;
    // Set when the message must not be sent (a missing attachment): the reason.
    QString esto;
};

struct Lahetysvalinnat {
    bool pysahdyVirheeseen = false;  // chkPysahdy
    int taukoSekuntia = 0;           // chkTauko with txtSekuntia; 0 for none
};

struct Lahetystulos {
    int lahetetty = 0;
    int epaonnistui = 0;
    int lahettamatta = 0;
    // One line a message that did not go: name, address and reason.
    QStringList lahettamattomat;
    // The outcome of every message, in order: "lähetetty", or the reason.
    QStringList tulokset;
};

Lahetystulos suoritaLahetykset(const QList<Lahetettava> &viestit, const Lahetysvalinnat &valinnat,
                               QWidget *parent = nullptr);

// A new folder of its own for one send's files under the tools folder: the prefix and the time.
QString uusiLahetyskansio(const QString &etuliite);
// Writes the file whole; a failure raises the error 75 with the path.
void kirjoitaTiedosto(const QString &polku, const QByteArray &tavut);

// "Lähetetty n sähköpostia, epäonnistui m, lähettämättä k." and the unsent, one a line.
QString tulosteksti(const Lahetystulos &tulos);
// Shows the outcome in a message box.
void naytaTulos(const Lahetystulos &tulos);

}  // namespace Meilaus
