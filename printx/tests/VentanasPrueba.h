#pragma once
// Helpers of the print windows' tests: the answer to a modal window that the code under test
// opens, a DOC file of document "130" composed by the engine in file mode, and the printer
// makers installed for a scope.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/tests/AlAbrirse.h"
#include "platform/ui/QtApp.h"
#include "platform/ui/WindowShot.h"
#include "printx/ClsProcesadorImpresion.h"
#include "printx/SalidaImpresion.h"
#include "printx/tests/BaseDatosPrueba.h"
#include "runtime/Variant.h"

namespace printx::testing {

using platform::testing::alAbrirse;

// Saves the window's picture under $ZEPRA_CAPTURAS, when that is set.
inline void captura(QWidget& p_Ventana, const std::string& p_strNombre) {
    if (const char* carpeta = std::getenv("ZEPRA_CAPTURAS"))
        platform::ui::saveWindowPng(p_Ventana, std::string(carpeta) + "/" + p_strNombre + ".png");
}

// Installs a printer maker for a scope and puts the previous one back.
class ImpresoraInstalada {
public:
    explicit ImpresoraInstalada(FabricaSalidaImpresora f) : m_anterior(EstablecerFabricaImpresora(std::move(f))) {}
    ~ImpresoraInstalada() { EstablecerFabricaImpresora(m_anterior); }

private:
    FabricaSalidaImpresora m_anterior;
};

// Every field of document 130 with a value of its kind: "T" and the counter for texts, 100 +
// the counter for numbers; picture fields empty (they name a picture file).
inline vb::Collection mapaDocumento130(const platform::DatabaseRef& p_Db) {
    vb::Collection d = vb::Collection::New();
    auto filas = p_Db->query(
        "SELECT DISTINCT C.CONTADORPARTIDA, P.TIPO, UPPER(C.TIPO) FROM MI_DEFIMP_CAMPOS C JOIN [PARTIDAS MAESTRO] "
        "P ON P.CONTADOR = C.CONTADORPARTIDA WHERE C.ID_DOCUMENTO = '130'");
    for (const auto& f : filas->rows()) {
        int32_t contador = vb::CLng(f[0]);
        std::string tipo = vb::CStr(f[1]);
        std::string valor = tipo == "TEXTO" ? "T" + std::to_string(contador) : std::to_string(100 + contador);
        if (vb::CStr(f[2]) == "B" || vb::CStr(f[2]) == "BMP") valor.clear();
        d.Add(vb::Variant(valor), "K_" + std::to_string(contador));
    }
    return d;
}

// An opened engine on a copy of the program database, and documents composed in file mode.
class MotorPrueba {
public:
    MotorPrueba() {
        platform::ui::ensureApplication();
        ok = pi.booIniciar(base.db, "C", "130", std::string(ZEPRA_APP_DIR) + "/ModImp/_WMF", "ABC", 1, 2, 0,
                           "MI_DEFIMP_DOCUMENTOS", "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS",
                           "MI_MENSAJES_PROIMP");
    }
    ~MotorPrueba() { pi.DestruirCarpetasTemporales(); }

    // The three pages of the return, p_intVeces times over, in one DOC file.
    std::shared_ptr<ClsProcesadorImpresion> componer(int p_intVeces) {
        vb::Collection valores = vb::Collection::New();
        auto doc = pi.objProcesadorImpresion_ModoFichero("A", "ref-1", false, "", valores);
        if (!doc) return doc;
        vb::Collection d = mapaDocumento130(base.db);
        for (int i = 0; i < p_intVeces; ++i)
            for (const char* pagina : {"13001", "13011", "13021"}) {
                bool siempre = false, impresa = false;
                vb::Collection listas = vb::Collection::New();
                doc->ImprimirPagina(d, pagina, "Modelo 130", siempre, listas, impresa);
            }
        doc->FinalizarDocumento();
        return doc;
    }

    BaseDatosPrueba base;
    platform::testing::TestDir dir;  // TMPDIR for the temporary folders
    ClsProcesadorImpresion pi;
    bool ok = false;
};

}  // namespace printx::testing
