/*
 * Exercises a table that maps numeric codes to texts in one language, from loading it to using it
 * on a form. Texts enter through CargarMensaje or through the B_MAIN loaders, which fill a table
 * whose language was set beforehand. strMensaje then reads them by code, and
 * CargarMensajesFormulario uses the codes in the controls' tags to replace captions. Message boxes
 * are recorded throughout, so an unexpected one fails the test.
 */
#include "tools/clsGesMsgDll.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/MessageBox.h"
#include "platform/ui/Formulario.h"
#include "platform/ui/QtApp.h"
#include "tools/B_MAIN.h"

using tools::clsGesMsgDll;

TEST(clsGesMsgDll, MissingCodesReadAsDollarAndTheDefault) {
    platform::ScopedMessageRecorder boxes;
    clsGesMsgDll tabla;
    EXPECT_EQ(tabla.strIdioma(), "C");
    EXPECT_EQ(tabla.strMensaje(5, "Archivo"), "$Archivo");
    tabla.CargarMensaje("uno", "1");
    EXPECT_EQ(tabla.strMensaje(5, "Archivo"), "$Archivo");
    EXPECT_EQ(tabla.strMensaje(1, "x"), "uno");
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsGesMsgDll, CodesAreNumbersSoASecondSpellingIsADuplicate) {
    platform::ScopedMessageRecorder boxes;
    clsGesMsgDll tabla;
    tabla.CargarMensaje("primero", "07");
    tabla.CargarMensaje("segundo", " 7");
    // The code is rounded to the nearest whole number, so "8.6" is stored as 9.
    tabla.CargarMensaje("redondeado", "8.6");
    EXPECT_EQ(tabla.strMensaje(7, ""), "primero");
    EXPECT_EQ(tabla.strMensaje(9, ""), "redondeado");
    // The one box is for " 7", which is the same number as "07": the first text stays and the
    // second is refused.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].title, "CargarMensaje");
    EXPECT_EQ(boxes.boxes()[0].icon, platform::Icon::Information);
}

TEST(clsGesMsgDll, TablesLoadEveryCodeInTheTablesLanguage) {
    platform::ScopedMessageRecorder boxes;
    // The language letter is compared by exact case: "e" gets the same texts as "C", not those of
    // "E".
    struct Caso {
        std::string idioma, aceptar, salir;
    } casos[] = {{"E", "&Onartu", "&Irten"}, {"C", "&Aceptar", "&Salir"}, {"e", "&Aceptar", "&Salir"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        clsGesMsgDll gesacts, parsapp;
        gesacts.strIdioma(c.idioma);
        parsapp.strIdioma(c.idioma);
        tools::B_MAIN::CargarMensajesGESACTS(gesacts);
        tools::B_MAIN::CargarMensajesPARSAPP(parsapp);
        EXPECT_EQ(gesacts.strMensaje(70, ""), c.aceptar);
        EXPECT_EQ(gesacts.strMensaje(53, ""), c.salir);
        EXPECT_EQ(parsapp.strMensaje(8, ""), c.aceptar);
        // With an empty default a code that was not loaded reads as "$" alone, so the first
        // character tells whether the loader filled it.
        for (int code = 1; code <= 70; ++code) {
            std::string t = gesacts.strMensaje(code, "");
            EXPECT_FALSE(t.empty() || t[0] == '$') << code;
        }
        for (int code = 1; code <= 31; ++code) EXPECT_NE(parsapp.strMensaje(code, "")[0], '$') << code;
        EXPECT_EQ(gesacts.strMensaje(71, "x"), "$x");
        EXPECT_EQ(parsapp.strMensaje(32, "x"), "$x");
    }
    clsGesMsgDll eus;
    eus.strIdioma("E");
    tools::B_MAIN::CargarMensajesGESACTS(eus);
    EXPECT_EQ(eus.strMensaje(1, ""), "Aplikazioaren egunerazpen prozesua");
    EXPECT_EQ(eus.strMensaje(24, ""), eus.strMensaje(19, ""));
    EXPECT_EQ(eus.strMensaje(58, ""), eus.strMensaje(34, ""));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST(clsGesMsgDll, CaptionsComeFromTagsMAndACode) {
    platform::ui::ensureApplication();
    platform::ScopedMessageRecorder boxes;
    clsGesMsgDll tabla;
    tabla.CargarMensaje("sesenta y cinco", "65");
    platform::ui::Formulario ventana;
    // The letter may be in either case and blanks after the code do not matter. A tag without a
    // code leaves the caption alone, and a code that is not a number reads like a missing one,
    // giving "$" and the old caption. An empty caption stays empty even when its code exists.
    struct Caso {
        const char* nombre;
        const char* tag;
        const char* caption;
        const char* esperado;
    } casos[] = {
        {"lblMinuscula", "m65 ", "antes", "sesenta y cinco"},
        {"lblSoloM", "M", "antes", "antes"},
        {"lblOtraLetra", "X65", "antes", "antes"},
        {"lblLetras", "Mabc", "antes", "$antes"},
        {"lblVacia", "M65", "", ""},
    };
    // Kept in the order of casos, so one index pairs a label with its expected text. The form owns
    // the widgets as their Qt parent.
    std::vector<QLabel*> labels;
    for (const Caso& c : casos) {
        auto* l = platform::ui::nombrar(new QLabel(c.caption, &ventana), c.nombre);
        platform::ui::ponerTag(l, c.tag);
        labels.push_back(l);
    }
    auto* boton = platform::ui::nombrar(new QPushButton("boton", &ventana), "cmdBoton");
    platform::ui::ponerTag(boton, "M65");
    // A line edit holds contents, not a caption, so its tag must not overwrite them.
    auto* texto = platform::ui::nombrar(new QLineEdit("sin caption", &ventana), "txtTexto");
    platform::ui::ponerTag(texto, "M65");

    tabla.CargarMensajesFormulario(ventana.form());
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->text().toStdString(), casos[i].esperado) << casos[i].nombre;
    EXPECT_EQ(boton->text().toStdString(), "sesenta y cinco");
    EXPECT_EQ(texto->text().toStdString(), "sin caption");
    EXPECT_TRUE(boxes.boxes().empty());
}
