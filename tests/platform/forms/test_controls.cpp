// A window's controls by name, control-array index and kind, in a stable order.
#include "forms_fixture.h"
#include "platform/core/VbError.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

// Creates a widget under the object name by which controls() and ControlArray look it up. The
// parent may be null for a tab page, which addTab then takes over.
template <class W>
W *named(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

// A window as a form class builds it: controls in a frame and on two tabs, option buttons built as a
// control array in code, text boxes drawn as a .ui file draws an array (txtKysymys_0, txtKysymys_1).
struct frmKoe : QDialog {
    // The two arrays are filled differently: optLaji is given its name here and its members
    // through add(), while txtKysymys stays empty until find() collects the drawn boxes.
    ControlArray<QRadioButton> optLaji{"optLaji"};
    ControlArray<QLineEdit> txtKysymys;
    QTabWidget *tabSivut;

    frmKoe()
    {
        setObjectName("frmKoe");
        named<QLineEdit>(this, "txtNimi");
        new QLineEdit(this);  // no name: not a control of the window
        auto *fra = named<QGroupBox>(this, "fraValinnat");
        optLaji.add(0, new QRadioButton(fra));
        // add() hands the button back, so it can be set up in the same statement.
        optLaji.add(1, new QRadioButton(fra))->setChecked(true);
        named<QCheckBox>(fra, "chkHarmaa");
        tabSivut = named<QTabWidget>(this, "tabSivut");
        auto *sivu0 = named<QWidget>(nullptr, "sivu0");
        auto *sivu1 = named<QWidget>(nullptr, "sivu1");
        tabSivut->addTab(sivu0, "Yksi");
        tabSivut->addTab(sivu1, "Kaksi");
        named<QLineEdit>(sivu0, "txtKysymys_0");
        named<QLineEdit>(sivu1, "txtKysymys_1");
        // An editable combo box holds a line edit of its own inside, which must not be listed as a
        // control of the window.
        named<QComboBox>(sivu1, "cboLaji")->setEditable(true);
        named<QListWidget>(sivu1, "lstKuukaudet");
        named<QPlainTextEdit>(this, "txtMuistio");
        named<QLineEdit>(this, "txtSalasana")->setEchoMode(QLineEdit::Password);
        named<QSpinBox>(this, "spnMaara");
        named<QLabel>(this, "lblOhje");
        named<QPushButton>(this, "cmdOK");
        auto *other = named<QDialog>(this, "frmToinen");  // another window owned by this one
        named<QLineEdit>(other, "txtToisenIkkunan");
        // Comes last, since find() takes only boxes that exist by then. It also renames them:
        // txtKysymys_1 becomes txtKysymys(1).
        txtKysymys = ControlArray<QLineEdit>::find(this, "txtKysymys");
    }
};

// Reduces controls to the names settings are kept under: "optLaji(1)" for an array member, the
// plain name for others.
QStringList settingsNames(const QList<Control> &list)
{
    QStringList names;
    for (const Control &c : list)
        names.append(c.settingsName());
    return names;
}

}  // namespace

TEST(Controls, ValueControlsInCreationOrderWithArrayNames)
{
    frmKoe form;
    const QStringList expected = {"txtNimi",         "optLaji(0)", "optLaji(1)", "chkHarmaa",
                                  "txtKysymys(0)",   "txtKysymys(1)", "cboLaji", "lstKuukaudet",
                                  "txtMuistio",      "txtSalasana"};
    // Ten of the window's seventeen controls: the frame, the tab widget, its two pages, the spin
    // box, the label and the button carry no value here.
    EXPECT_EQ(settingsNames(valueControls(&form)), expected);

    // Changing tabs reorders the stacked pages among their siblings; the order stays.
    form.tabSivut->setCurrentIndex(1);
    // Back on the first page both pages have been raised once, so an order taken from the current
    // sibling order could now differ from the creation order.
    form.tabSivut->setCurrentIndex(0);
    EXPECT_EQ(settingsNames(valueControls(&form)), expected);

    // A container comes right before its contents: sivu0, txtKysymys(0), then sivu1 and its
    // controls. The unnamed line edit, Qt's inner widgets and everything in frmToinen are absent.
    const QStringList all = settingsNames(controls(&form));
    EXPECT_EQ(all, QStringList({"txtNimi", "fraValinnat", "optLaji(0)", "optLaji(1)", "chkHarmaa", "tabSivut", "sivu0",
                                "txtKysymys(0)", "sivu1", "txtKysymys(1)", "cboLaji", "lstKuukaudet", "txtMuistio",
                                "txtSalasana", "spnMaara", "lblOhje", "cmdOK"}));
}

TEST(Controls, KindsIndexesAndMasking)
{
    frmKoe form;
    QMap<QString, Control> byName;
    // Keyed by settings name, as the members of an array share their plain name and would
    // overwrite each other.
    for (const Control &c : controls(&form))
        byName.insert(c.settingsName(), c);
    EXPECT_EQ(byName["txtNimi"].kind, ControlKind::TextBox);
    // -1 marks a control outside any array; 0 is taken by an array's first member.
    EXPECT_EQ(byName["txtNimi"].index, -1);
    EXPECT_FALSE(byName["txtNimi"].masked);
    // Follows from the Password echo mode set in frmKoe, not from the control's name.
    EXPECT_TRUE(byName["txtSalasana"].masked);
    EXPECT_EQ(byName["txtMuistio"].kind, ControlKind::MultiLineTextBox);
    EXPECT_EQ(byName["optLaji(1)"].kind, ControlKind::OptionButton);
    EXPECT_EQ(byName["optLaji(1)"].name, "optLaji");
    EXPECT_EQ(byName["optLaji(1)"].index, 1);
    EXPECT_EQ(byName["txtKysymys(1)"].name, "txtKysymys");
    EXPECT_EQ(byName["chkHarmaa"].kind, ControlKind::CheckBox);
    EXPECT_EQ(byName["cboLaji"].kind, ControlKind::ComboBox);
    EXPECT_EQ(byName["lstKuukaudet"].kind, ControlKind::ListBox);
    EXPECT_EQ(byName["lblOhje"].kind, ControlKind::Label);
    EXPECT_EQ(byName["cmdOK"].kind, ControlKind::CommandButton);
    EXPECT_EQ(byName["fraValinnat"].kind, ControlKind::Frame);
    // controls() lists the spin box, but it bears no value, which is why valueControls() leaves it
    // out.
    EXPECT_FALSE(byName["spnMaara"].bearsValue());
}

TEST(Controls, CheckBoxValuesZeroOneTwo)
{
    QCheckBox box;
    EXPECT_EQ(checkValue(&box), 0);
    // Starting from 0 this steps 0-1, 1-2, 2-0, 0-2 and 2-1, so the grey state is entered from
    // both other states and left for both.
    for (int value : {1, 2, 0, 2, 1}) {
        setCheckValue(&box, value);
        EXPECT_EQ(checkValue(&box), value);
    }
    // Qt numbers the states differently: PartiallyChecked is 1 and Checked is 2. A plain cast
    // would swap the two values, and the round trip above would not notice if both directions did
    // it.
    setCheckValue(&box, 2);
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    setCheckValue(&box, 1);
    EXPECT_EQ(box.checkState(), Qt::Checked);
}

TEST(Controls, ControlArrayFindsMembersAndRaises340ForMissingOnes)
{
    frmKoe form;
    EXPECT_EQ(form.txtKysymys.count(), 2);
    // The highest index, not the number of members: indexes 0 and 1 give 1.
    EXPECT_EQ(form.txtKysymys.ubound(), 1);
    EXPECT_EQ(form.txtKysymys[1]->objectName(), "txtKysymys(1)");
    // The drawn name is gone after the renaming, so code must reach the box through the array or
    // by "txtKysymys(1)".
    EXPECT_EQ(form.findChild<QLineEdit *>("txtKysymys_1"), nullptr);
    EXPECT_TRUE(form.optLaji[1]->isChecked());
    // Found again by its settings names after the renaming.
    EXPECT_EQ(ControlArray<QLineEdit>::find(&form, "txtKysymys").members(), form.txtKysymys.members());
    // A name that merely begins like the array's is not a member.
    EXPECT_EQ(ControlArray<QLineEdit>::find(&form, "txtKysymy").count(), 0);
    try {
        // Raises instead of returning null, so a caller need not test the pointer for a missing
        // index.
        form.txtKysymys[5];
        FAIL() << "no error";
    } catch (const platform::VbError &e) {
        EXPECT_EQ(e.number(), 340);
    }
}
