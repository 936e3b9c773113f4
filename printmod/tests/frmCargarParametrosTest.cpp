// The parameters entry window offscreen: its rows from the definitions and the window's own
// file, the printer lists, the file chooser, the height that the rows give, and a first row of
// unknown kind.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/App.h"
#include "platform/IniFile.h"
#include "platform/LinePrinter.h"
#include "platform/MessageBox.h"
#include "platform/tests/TestDir.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowShot.h"
#include "printmod/ui/frmCargarParametros.h"

namespace printmod {
namespace {

using platform::ui::twipsToPixels;

// The keys are the column names that frmCargarParametros reads from a definition row. An empty
// default stands for a parameter without one.
vb::Collection definicion(const std::string& nombre, const std::string& clave, const std::string& tipo,
                          const std::string& defecto = {}) {
    vb::Collection d = vb::Collection::New();
    d.Add(vb::Variant(nombre), "NOMBRE");
    d.Add(vb::Variant("Parametros"), "SECCION_INI");
    d.Add(vb::Variant(clave), "ENTRADA_INI");
    d.Add(vb::Variant(defecto), "VALOR_DEFECTO");
    d.Add(vb::Variant(tipo), "TIPO_CONTROL_PANTALLA");
    return d;
}

// The old program folder is saved in the initialiser list, before the body points the application
// at the test folder, and the destructor puts it back. The change has to come before a window is
// built, because the window composes the path of its ini file in its constructor.
class Ventana : public ::testing::Test {
protected:
    Ventana() : carpeta(platform::App::instance().path()) {
        platform::ui::ensureApplication();
        platform::App::instance().path(dir.path());
        impresora->installed = {"Laser", "Matricial", platform::kPdfPrinterName};
    }
    ~Ventana() override { platform::App::instance().path(carpeta); }

    std::string carpeta;
    platform::testing::TestDir dir;
    platform::ScopedLinePrinter impresora;
    platform::ScopedMessageRecorder cajas;
    vb::Collection defs = vb::Collection::New();
};

TEST_F(Ventana, RowsComeFromTheWindowsFile) {
    const std::string ini = dir / "~FicPar.ini";
    platform::iniWrite(ini, "Parametros", "FICHERODATOS", "/viejo.txt");
    // Blanks around the name and its lower case must not stop it from matching the installed
    // "Matricial".
    platform::iniWrite(ini, "Parametros", "IMPRESORA", " matricial ");
    platform::iniWrite(ini, "Parametros", "IDIOMA", "   ");
    platform::iniWrite(ini, "Parametros", "OTRA", "Retirada");
    defs.Add(definicion("F_DATOS", "FICHERODATOS", "SFC"), "F_DATOS");
    // This key is not in the file and has no default, so its box starts empty; the lower-case kind
    // must still give a file button.
    defs.Add(definicion("F_ERRORES", "FICHEROERRORES", "sfc"), "F_ERRORES");
    // Each definition is added under its own NOMBRE, since the window looks it up again by that
    // name when it saves.
    defs.Add(definicion("IMPRESORA", "IMPRESORA", "PRI", "$(PRINTER)"), "IMPRESORA");
    defs.Add(definicion("IDIOMA", "IDIOMA", "TXT", "C"), "IDIOMA");
    defs.Add(definicion("OTRA", "OTRA", "PRI"), "OTRA");
    defs.Add(definicion("COPIAS", "COPIAS", "TXT", "$(PRINTER)"), "COPIAS");

    frmCargarParametros f;
    f.booValdef(true);
    f.colPlantillaForm(defs);
    ASSERT_TRUE(f.booCrearControles());
    EXPECT_EQ(f.strFicheroINI(), ini);
    auto texto = [&](int fila) { return qobject_cast<QLineEdit*>(f.entrada(fila))->text().toStdString(); };
    auto lista = [&](int fila) { return qobject_cast<QComboBox*>(f.entrada(fila)); };
    EXPECT_EQ(texto(1), "/viejo.txt");
    EXPECT_EQ(lista(3)->currentText(), "Matricial");
    EXPECT_EQ(lista(3)->count(), 3);
    EXPECT_EQ(texto(4), "C");                     // blanks stored: the default
    EXPECT_EQ(lista(5)->currentText(), "Laser");  // no longer installed: the first printer
    EXPECT_EQ(texto(6), "$(PRINTER)");            // a text box shows the default as it is
    // The window has not been shown yet, so isVisible would be false for every button; isVisibleTo
    // asks whether the button would show along with its window.
    EXPECT_TRUE(f.boton(1)->isVisibleTo(&f));
    EXPECT_TRUE(f.boton(2)->isVisibleTo(&f));
    EXPECT_FALSE(f.boton(3)->isVisibleTo(&f));
    EXPECT_FALSE(f.boton(4)->isVisibleTo(&f));
    EXPECT_EQ(f.etiqueta(1)->text().left(15), "FICHERODATOS . ");
    // The key has 12 characters; 44 pairs of blank and dot and a closing blank add 89.
    EXPECT_EQ(f.etiqueta(1)->text().size(), 12 + 89);

    // "..." fills its own row; a cancelled choice leaves it.
    f.elegirFichero = [] { return std::string("/elegido.txt"); };
    f.boton(2)->click();
    f.elegirFichero = [] { return std::string(); };
    f.boton(1)->click();
    EXPECT_EQ(texto(1), "/viejo.txt");
    EXPECT_EQ(texto(2), "/elegido.txt");
    f.show();
    platform::ui::saveWindowPng(f, "/tmp/cargar_parametros.png");

    f.cmdAceptar()->click();
    EXPECT_TRUE(f.booAceptar());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.colValores().Count(), 6);
    EXPECT_EQ(platform::iniRead(ini, "Parametros", "FICHEROERRORES"), "/elegido.txt");
    // Accepting stores what the list shows, so the fallback printer replaces "Retirada" in the
    // file.
    EXPECT_EQ(platform::iniRead(ini, "Parametros", "OTRA"), "Laser");
    EXPECT_EQ(platform::iniRead(ini, "Parametros", "COPIAS"), "$(PRINTER)");
    EXPECT_TRUE(cajas.boxes().empty());
}

TEST_F(Ventana, TenRowsGiveTheirHeight) {
    for (int i = 1; i <= 10; ++i) {
        std::string n = "P" + std::to_string(i);
        defs.Add(definicion(n, n, i == 3 ? "PRI" : "TXT"), n);
    }
    // The list is filled while the rows are built, so the printers have to be removed before
    // booCrearControles.
    impresora->installed.clear();
    frmCargarParametros f;
    f.colPlantillaForm(defs);
    ASSERT_TRUE(f.booCrearControles());
    // Ten rows of 325 plus 700 make 3950, above the minimum height; the buttons then stand 1450
    // and 1000 twips above that figure, at 2500 and 2950.
    EXPECT_EQ(f.lngAltura(), 3950);
    EXPECT_EQ(f.cmdAceptar()->y(), twipsToPixels(2500));
    EXPECT_EQ(f.cmdCancelar()->y(), twipsToPixels(2950));
    EXPECT_EQ(f.entrada(10)->y(), twipsToPixels(200 + 9 * 325));
    // Cancelar ends at 2950 + 435 = 3385 twips, inside the client height of 3950 - 405 = 3545.
    EXPECT_LE(f.cmdCancelar()->geometry().bottom(), f.height());
    // No printer installed: an empty list, accepted as an empty value.
    EXPECT_EQ(qobject_cast<QComboBox*>(f.entrada(3))->count(), 0);
    f.show();
    platform::ui::saveWindowPng(f, "/tmp/cargar_parametros_10.png");
    f.cmdAceptar()->click();
    EXPECT_EQ(f.colValores().Item("P3").asString(), "");

    // Closing from the title bar is no acceptance.
    frmCargarParametros g;
    g.colPlantillaForm(defs);
    ASSERT_TRUE(g.booCrearControles());
    g.show();
    // The close goes through closeEvent, not through the Cancelar button.
    g.close();
    EXPECT_FALSE(g.booAceptar());
}

TEST_F(Ventana, AFirstRowOfUnknownKindFailsToBuild) {
    defs.Add(definicion("A", "A", "XYZ"), "A");
    frmCargarParametros f;
    f.colPlantillaForm(defs);
    EXPECT_FALSE(f.booCrearControles());
    // The error raised for the first row is caught inside booCrearControles, so the test sees one
    // box and a false result instead of an exception.
    ASSERT_EQ(cajas.boxes().size(), 1u);
    EXPECT_EQ(cajas.boxes()[0].title, "booCrearControles");
    EXPECT_EQ(cajas.boxes()[0].buttons, platform::Buttons::OKCancel);

    // After a known row, an unknown kind takes that row's control.
    vb::Collection dos = vb::Collection::New();
    dos.Add(definicion("I", "I", "PRI"), "I");
    dos.Add(definicion("A", "A", "XYZ"), "A");
    frmCargarParametros g;
    g.colPlantillaForm(dos);
    ASSERT_TRUE(g.booCrearControles());
    // The list in row 2 shows that the kind was taken over from the "PRI" row above it.
    EXPECT_NE(qobject_cast<QComboBox*>(g.entrada(2)), nullptr);
}

}  // namespace
}  // namespace printmod
