/*
 * Builds the waiting window, takes away its close button and exposes the labels its caller fills
 * in.
 */
#include "bank_files/frmMonipankinOdotusviesti.h"
#include "ui_frmMonipankinOdotusviesti.h"

#include <QLabel>

frmMonipankinOdotusviesti::frmMonipankinOdotusviesti(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmMonipankinOdotusviesti>())
{
    ui->setupUi(this);
    lblParametrit = ui->lblParametrit;
    lblMoniPankinSijainti = ui->lblMoniPankinSijainti;
    // Stored now, since callers may change the window title later.
    m_otsikko = windowTitle();
    setWindowFlag(Qt::WindowCloseButtonHint, false);
}

frmMonipankinOdotusviesti::~frmMonipankinOdotusviesti() = default;
