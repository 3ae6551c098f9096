#pragma once
// The problem dialog of the error reporter ("Pulma"). Its OK button hides it, so one loaded
// instance serves the following reports; closing it from the title bar unloads it.
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>

class PulmaKlikattavaLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class frmPulma : public QDialog {
    Q_OBJECT
public:
    explicit frmPulma(QWidget *parent = nullptr);

    // The loaded instance, loaded on first use.
    static frmPulma &instance();
    static bool loaded();
    // Unloads the instance (the next report loads it anew).
    static void unload();

    // What "&Lopeta" runs after the user confirms: the program's leave routine. By default the
    // application quits (its event loops end).
    static void setLopetusHook(std::function<void()> hook);
    // What "&Nettineuvot" runs with the advice query of lblUrl (the web advice of the help menu).
    static void setNettiNeuvotHook(std::function<void(const QString &adviceQuery)> hook);

    // True after the user closed the window from its title bar: the caller unloads it.
    bool unloadRequested() const { return m_unloadRequested; }

    QLabel *lblPulma;
    PulmaKlikattavaLabel *lblVaihe;
    QLabel *lblUrl;
    QLabel *lblAppPath;
    QLabel *lblgFirmanPolku;
    QLabel *lblgJuurenPolku;
    QPushButton *cmdOK;
    QPushButton *cmdLopeta;
    QPushButton *cmdTulosta;
    QPushButton *cmdLeikepoydalle;
    QPushButton *cmdVinkki;
    QPushButton *cmdNettiNeuvot;
    QPushButton *cmdAsenna6;
    QPushButton *cmdEtatuki;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void cmdOK_Click();
    void cmdLopeta_Click();
    void cmdTulosta_Click();
    void cmdLeikepoydalle_Click();
    void cmdNettiNeuvot_Click();
    void lblVaihe_Click();

private:
    bool m_unloadRequested = false;
};
