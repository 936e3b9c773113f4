#pragma once
// The library's windows as its model reaches them: a document's main window and the document
// list. The windows library (attached/ui) installs them; until then no main window opens and
// the list answers as closed without a choice.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Collection.h"

namespace attached {

class clsDocumentoAdjunto;
class clsGestorPeriodos;

// What the document list is given and what it answers.
struct PeticionListaDA {
    bool booRectificacion = false;
    bool booRequerimiento = false;
    bool booRecurso = false;
    std::string strNif;
    std::string strTitulo;
    std::string strIdioma;
    // The document's periods manager, which puts the stored concepts into the list's language.
    std::shared_ptr<clsGestorPeriodos> objPeriodo;
    int32_t lngSecuencia = 0;  // answer: the picked document's number, 0 for none
};

struct VentanasDA {
    // Shows the document's main window modally with the persons handed in, the language and
    // the model.
    std::function<void(clsDocumentoAdjunto&, const vb::Collection& p_colContribuyente,
                       const vb::Collection& p_colRepresentante, const std::string& p_strIdioma,
                       const std::string& p_strModelo)>
        mostrarDocumento;
    std::function<void(PeticionListaDA&)> mostrarLista;
};

const VentanasDA& ventanasDA();
// Installs the windows and returns the previous ones.
VentanasDA instalarVentanasDA(VentanasDA p_ventanas);

}  // namespace attached
