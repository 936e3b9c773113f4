#pragma once
// The managers of a filing run on a copy of the program database the build assembles: the
// objects of MI_OBJETOS, the formats of the data file, the error file, the messages and the run's
// parameters (a parameters file written by the test). Also the data-file records of a return,
// built from object instances of the main program's definitions with the record-format engine,
// as the filing driver writes them, and the error file's lines read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"
#include "printmod/ClsGestorErrores.h"
#include "printmod/clsGestorMensajes.h"
#include "printmod/clsGestorParametros.h"
#include "printmod/tests/Programa.h"
#include "printmodule/clsDeclaracion130.h"
#include "printmodule/clsMI130.h"
#include "printmodule/tests/RegistrosDeclaracion.h"
#include "runtime/Strings.h"

namespace printmodule::testing {

// A line of the error file.
struct Linea {
    std::string codigo, tipo, descripcion, referencia;
};

class Ejecucion : public printmod::testing::ConPrograma {
protected:
    Ejecucion() {
        EXPECT_TRUE(objetos.booCargarGestorObjetos(db, "MI_OBJETOS"));
        EXPECT_TRUE(objetosPrograma.booCargarGestorObjetos(db, "OBJETOS"));
        EXPECT_TRUE(entrada.booFormatos_Cargar(db, "MI_FORMATO_ENTRADA"));
        EXPECT_TRUE(log.booFormatos_Cargar(db, "MI_FORMATO_LOG"));
        EXPECT_TRUE(mensajes.booCargarMensajes(db, "MI_MENSAJES"));
        EXPECT_TRUE(parametros.booCargarConfiguracion(db, "MI_PARAMETROS"));
        fichero = dir / "errores.txt";
        errores.strFicheroErrores(fichero);
        EXPECT_TRUE(errores.booInicializar(db, "MI_FORMATO_LOG"));
        EXPECT_TRUE(errores.booAbrirFicErrores());
        Parametros("");
        mi.clsGestorObjetos = &objetos;
        mi.clsProcesadorFicheros = &entrada;
        mi.clsGestorParametros = &parametros;
        mi.clsGestorErrores = &errores;
        mi.clsGestorMensajes = &mensajes;
        mi.lngNumeroDeclaracionProceso = 1;
        dec.objGestorErrores = &errores;
        dec.objGestorObjetos = &objetos;
        dec.objGestorMensajes = &mensajes;
        dec.objGestorParametros = &parametros;
        dec.lngNumeroDeclaracionProceso(1);
    }

    // The run's parameters: Spanish, with or without an internet filing file.
    void Parametros(const std::string& p_strInternet, const std::string& p_strIdioma = "C",
                    const std::string& p_strOtras = "") {
        std::string ini = dir.put(
            "par.ini", "[Parametros]\r\nFICHERODATOS=" + (dir / "datos.txt") + "\r\nFICHEROERRORES=" + fichero +
                           "\r\nFICHEROINTERNET=" + p_strInternet + "\r\nIDIOMA=" + p_strIdioma + "\r\n" + p_strOtras);
        bool aceptado = false;
        EXPECT_TRUE(parametros.booCargar_FicParametros(ini, aceptado, false));
    }

    // Starts the error file afresh.
    void reiniciar() {
        m_leidas.clear();
        errores.booAbrirFicErrores();
    }
    // The error file's lines since the last start (continuation lines joined to theirs). Reading
    // closes the file, and opening it again empties it: the lines read are kept here.
    std::vector<Linea> lineas() {
        errores.booCerrarFicErrores();
        std::vector<Linea>& r = m_leidas;
        std::string bytes = platform::testing::readFile(fichero);
        for (const std::string& l : platform::splitLines(platform::fromCp1252(bytes))) {
            auto campo = [&](const char* n) { return vb::Trim(log.strFTO_ExtraerCampo(l, n, "", 0, "ERROR")); };
            if (campo("CODIGO") == "000" && !r.empty()) {
                r.back().descripcion += " " + campo("DESCRIPCION_ERROR");
                continue;
            }
            r.push_back({campo("CODIGO"), campo("TIPO_ERROR"), campo("DESCRIPCION_ERROR"), campo("REFERENCIA")});
        }
        errores.booAbrirFicErrores();
        return r;
    }
    std::vector<Linea> m_leidas;
    std::vector<std::string> codigos() {
        std::vector<std::string> r;
        for (const Linea& l : lineas()) r.push_back(l.codigo);
        return r;
    }
    std::string texto(const char* codigo, const char* tipo) { return mensajes.strMensaje(codigo, tipo, "C"); }

    // A new return of the print module's objects.
    vb::Collection nueva() {
        vb::Collection d = vb::Collection::New();
        EXPECT_TRUE(dec.booNuevo(objetos, d));
        return d;
    }
    void poner(vb::Collection& d, const char* objeto, const char* propiedad, const vb::Variant& v) {
        vb::Collection i = colInstancia(d, objeto);
        EXPECT_TRUE(objetos.AsignarValor(objeto, propiedad, v, i)) << objeto << "." << propiedad;
    }
    vb::Variant leer(const vb::Collection& d, const char* objeto, const char* propiedad) {
        return colInstancia(d, objeto).Item(propiedad);
    }

    // The records of a sound return as the filing driver writes them from the main program's
    // instances: 1,000.00 at 5 percent in the general group, no bank debit.
    vb::Collection registros(const std::string& p_strNif = "12345678Z",
                             const std::string& p_strNombre = "GARCIA LOPEZ, ANA") {
        return colRegistrosDeclaracion(objetosPrograma, entrada, p_strNif, p_strNombre);
    }
    std::string caja(int32_t p_lngCasilla, const std::string& p_strImporte) {
        return strRegistroCaja(entrada, p_lngCasilla, p_strImporte);
    }

    std::string fichero;
    objects::clsgestorObjetos objetos, objetosPrograma;
    files::clsProcesadorFicheros entrada, log;
    printmod::ClsGestorErrores errores;
    printmod::clsGestorMensajes mensajes;
    printmod::clsGestorParametros parametros;
    clsMI130 mi;
    clsDeclaracion130 dec;
};

}  // namespace printmodule::testing
