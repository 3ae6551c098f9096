#pragma once
// "&Suoritukset jaksolta..." on the ledger road: the period dialog answered from the first demo year
// to today, the payments window lists the demo payments, and its VAT journal by events goes to the
// clipboard.
#include "road/road.h"

#include "ledger/frmAvoimetLaskut.h"
#include "ledger/frmRsNakyma.h"
#include "ledger/frmSuorJakso.h"
#include "platform/forms/DataGrid.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

inline void suorituksetTiella(Road &road, frmAvoimetLaskut *w)
{
    Road::answerNextDialog<frmSuorJakso>([](frmSuorJakso &d) {
        d.txtAlku->setText(QStringLiteral("1.1.2000"));
        d.txtLoppu->setText(QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
        d.cmdOK->click();
    });
    ASSERT_TRUE(road.chooseMenu(w, QStringLiteral("mnuNaytaSuoritukset")));
    frmRsNakyma *n = nullptr;
    ASSERT_TRUE(road.waitUntil(
        [&] {
            n = frmRsNakyma::ladattu(QStringLiteral("frmSuoritukset"));
            return n && n->isVisible();
        },
        QStringLiteral("the payments of the period")));
    ASSERT_GT(n->grd->RowCount(), 0);

    QGuiApplication::clipboard()->setText(QStringLiteral("ennallaan"));
    ASSERT_TRUE(road.chooseMenu(n, QStringLiteral("mnuTulostaALVpvkLeike")));
    ASSERT_TRUE(road.waitUntil([] { return QGuiApplication::clipboard()->text() != QLatin1String("ennallaan"); },
                               QStringLiteral("the VAT journal on the clipboard")));
    EXPECT_TRUE(Road::takeMessagesShown().isEmpty());
    ASSERT_TRUE(road.closeWindow(n->parentWidget()));
    ASSERT_TRUE(road.waitUntil([] { return !frmRsNakyma::ladattu(QStringLiteral("frmSuoritukset")); },
                               QStringLiteral("the payments window closed")));
}
