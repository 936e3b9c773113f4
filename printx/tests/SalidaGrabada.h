/*
 * Stands in for the DOC renderer and the printer by storing what the engine hands over and
 * answering with success where an answer is due. Printed values and page-level steps go to
 * separate lists, and the printer double also keeps a mixed list for checks on the order between
 * the two. The helpers at the end create a double, install it in a processor under the matching
 * mode and return the same shared object, so a test reads exactly what the processor wrote.
 * Nothing here empties the lists, so a test that reuses a double must clear them itself.
 */
#pragma once
// Recording outputs for the print engine's tests: every value a field sends to the DOC renderer
// or to the printer, in order.
#include <memory>
#include <string>
#include <vector>

#include "printx/ClsProcesadorImpresion.h"
#include "printx/SalidaImpresion.h"

namespace printx::testing {

class SalidaDOCGrabada : public SalidaDOC {
public:
    bool booImprimirValor(const ValorImpresionDOC& p_Valor) override {
        valores.push_back(p_Valor);
        return true;
    }
    // Answers with the xml flag, which is false until a test sets it; set it before the engine
    // runs if the XML path is wanted.
    bool booModoGeneracionFicXML() const override { return xml; }
    bool booCargarPreimpreso(const std::string& p_strFileImagen, const std::string&, const std::string&,
                             const std::string&, const std::string&, const std::string& p_strIdentificativo,
                             const std::string&) override {
        // Keeps the image and the page identifier out of the seven arguments, joined by single
        // blanks.
        pasos.push_back("PREIMPRESO " + p_strFileImagen + " " + p_strIdentificativo);
        return true;
    }
    void NuevaPagina() override { pasos.push_back("PAGINA"); }
    bool FinDocumento() override {
        pasos.push_back("FIN");
        return true;
    }
    void Cerrar() override { pasos.push_back("CERRAR"); }
    std::string strFicheroDOC() const override { return fichero; }

    std::vector<ValorImpresionDOC> valores;
    // The page-level steps, in order.
    std::vector<std::string> pasos;
    bool xml = false;
    std::string fichero;
};

// Images, transparent pictures and orientation changes go to pasos but not to registro, so a test
// that counts those must read pasos.
class SalidaImpresoraGrabada : public SalidaImpresora {
public:
    struct Valor {
        int32_t x, y;
        std::string tipo, valor;
    };
    bool Impresora_ImprimirValor(ClsProcesadorImpresion&, int32_t p_lngX, int32_t p_lngY, const std::string& p_strTipo,
                                 const std::string& p_strValor) override {
        valores.push_back({p_lngX, p_lngY, p_strTipo, p_strValor});
        // A value "A" at 10, 20 is stored as "10,20 A". Its type is left out here and can be read
        // in valores.
        registro.push_back(std::to_string(p_lngX) + "," + std::to_string(p_lngY) + " " + p_strValor);
        return true;
    }
    // The flag passed by reference isn't written, so the caller's value stands, and the same holds
    // for a new page.
    void Impresora_ImprimirPreimpreso(const std::string& p_strFichero, bool&) override {
        pasos.push_back("PREIMPRESO " + p_strFichero);
        registro.push_back(pasos.back());
    }
    void Impresora_ImprimirImagen(const std::string& p_strFichero, int32_t, int32_t) override {
        pasos.push_back("IMAGEN " + p_strFichero);
    }
    void Impresora_ImprimirPictureConTransparencia(const QImage&, int32_t, int32_t) override {
        pasos.push_back("TRANSPARENCIA");
    }
    bool Impresora_FinDocumento() override {
        pasos.push_back("FIN");
        registro.push_back("FIN");
        return true;
    }
    void Impresora_NuevaPagina(bool&) override {
        pasos.push_back("PAGINA");
        registro.push_back("PAGINA");
    }
    // Leaves no trace in the lists, so tests can't see when a page is prepared.
    void Impresora_PrepararPagina() override {}
    bool booInicializarImpresora(const std::string&, int32_t) override { return true; }
    void EstablecerOrientacion(int32_t p_lngOrientacion) override {
        pasos.push_back("ORIENTACION " + std::to_string(p_lngOrientacion));
    }
    bool booSeleccionarImpresora(const std::string&) override { return true; }
    std::vector<Valor> valores;
    // The page-level steps, in order.
    std::vector<std::string> pasos;
    // Steps and values ("x,y value") together, in order.
    std::vector<std::string> registro;
};

// Puts a processor in file mode on a recording renderer and returns the renderer.
inline std::shared_ptr<SalidaDOCGrabada> enModoFichero(ClsProcesadorImpresion& p_objPi) {
    auto salida = std::make_shared<SalidaDOCGrabada>();
    // The processor and the test share ownership, so the records stay readable after the processor
    // is gone. The printer slot is given as null in this mode.
    p_objPi.AsignarSalida(ClsProcesadorImpresion::kModoFichero, salida, nullptr);
    return salida;
}

// The counterpart for printer mode: the recording printer goes in the last argument and the DOC
// slot is null.
inline std::shared_ptr<SalidaImpresoraGrabada> enModoImpresora(ClsProcesadorImpresion& p_objPi) {
    auto salida = std::make_shared<SalidaImpresoraGrabada>();
    p_objPi.AsignarSalida(ClsProcesadorImpresion::kModoImpresora, nullptr, salida);
    return salida;
}

}  // namespace printx::testing
