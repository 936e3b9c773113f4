/*
 * Checks how the enabled state of a form's controls is saved, switched and restored, on a form
 * with two indexed buttons and a text box. The save fills the collection with one record per
 * control and disables the controls; applying and restoring both work from that collection, so the
 * save has to come first.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "filing/ui/UTL_BAS.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/QtApp.h"

namespace {

using platform::ui::nombrar;

TEST(HabilitacionControles, SavingDisablesAndRestoringGivesBackEachState) {
    platform::ui::ensureApplication();
    platform::ui::Formulario w;
    auto* cmd0 = nombrar(new QPushButton(&w), "cmd", 0);
    auto* cmd1 = nombrar(new QPushButton(&w), "cmd", 1);
    auto* txt = nombrar(new QLineEdit(&w), "txt");
    // Disabled before the save, so that a restore that simply enabled everything would fail the
    // last check.
    cmd1->setEnabled(false);

    vb::Collection estado = vb::Collection::New();
    filing::UTL_BAS::GuardarHabilitacionControles(w.form(), estado, true);
    ASSERT_EQ(estado.Count(), 3);
    EXPECT_EQ(vb::CStr(estado.Sub(2).Item("NAME")), "cmd");
    EXPECT_EQ(vb::CLng(estado.Sub(2).Item("INDEX")), 1);
    // A control named without an index is saved with -1.
    EXPECT_EQ(vb::CLng(estado.Sub(3).Item("INDEX")), -1);
    EXPECT_FALSE(vb::CBool(estado.Sub(2).Item("ENABLED")));
    EXPECT_FALSE(cmd0->isEnabled() || cmd1->isEnabled() || txt->isEnabled());

    filing::UTL_BAS::AplicarHabilitacionControles(w.form(), estado, 1);
    EXPECT_TRUE(cmd0->isEnabled() && cmd1->isEnabled() && txt->isEnabled());
    filing::UTL_BAS::AplicarHabilitacionControles(w.form(), estado, 7);  // changes nothing
    EXPECT_TRUE(cmd1->isEnabled());

    // A control that went away is passed over; the others get their saved state.
    delete txt;
    filing::UTL_BAS::RestaurarHabilitacionControles(w.form(), estado);
    EXPECT_TRUE(cmd0->isEnabled());
    EXPECT_FALSE(cmd1->isEnabled());
}

}  // namespace
