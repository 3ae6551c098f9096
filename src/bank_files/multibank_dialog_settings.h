#pragma once
// The one-value settings files the multibank dialogs share in the per-user tools folder: the
// longest wait (mpodotus.oma) and the master-certificate business id with its switch (mpytunnu.oma,
// mpytchk.oma). A file that is missing leaves the control as it is; a switch file that holds no
// whole number reads as unchecked.
class QCheckBox;
class QLineEdit;

namespace monipankkiyhteys {

void lataaOdotusaika(QLineEdit *odotus);
void tallennaOdotusaika(const QLineEdit *odotus);
void lataaMastervarmenne(QCheckBox *kaytetaan, QLineEdit *ytunnus);
void tallennaMastervarmenne(const QCheckBox *kaytetaan, const QLineEdit *ytunnus);

}  // namespace monipankkiyhteys
