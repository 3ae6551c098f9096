#pragma once
// One running copy per user. The first copy listens on a Unix domain socket in the user's private
// folder (mode 0700, name with the user id); a later copy finds it there and may ask it to come to the front or to
// end. Other users' copies are never reached: their sockets live in their own private folders.
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace QmvAloitus {

class Ajolukko : public QObject {
    Q_OBJECT
public:
    // The socket path of this user's running copy.
    static QString oletusnimi();

    explicit Ajolukko(QString nimi = oletusnimi(), QObject *parent = nullptr);
    ~Ajolukko() override;

    // True when another copy answers on the socket.
    bool toinenKaynnissa() const;
    // Takes the lock: listens on the socket (a socket left by a copy that no longer answers is
    // replaced). False when it could not listen.
    bool lukitse();
    bool lukittu() const;

    // Requests to the running copy; true when it acknowledged the request.
    bool pyydaAktivointi(int odotusMs = 2000) const;
    bool pyydaLopetus(int odotusMs = 2000) const;

    const QString &nimi() const { return m_nimi; }

signals:
    void aktivointiPyydetty();
    void lopetusPyydetty();

private:
    bool pyyda(const QByteArray &pyynto, int odotusMs) const;
    void uusiYhteys();

    QString m_nimi;
    int m_kuuntelija = -1;
    QSocketNotifier *m_ilmoittaja = nullptr;
};

}  // namespace QmvAloitus
