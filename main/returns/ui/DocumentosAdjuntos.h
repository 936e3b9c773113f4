#pragma once
// The attached documents as the main program opens them, from the taxpayer list (for the
// selected taxpayer) or from the main window's menu (for nobody in particular).
#include <string>

namespace returns::ui {

// The taxpayer a document is written for.
struct InteresadoDocumento {
    std::string strNif;
    std::string strNombre;
};

// Opens document 1 (request for rectification), 2 (reply to a request of the tax office) or 3
// (appeal) on the program database of the program folder and the working database of the
// working folder, in the language, for model "130", in test mode in a test build, and returns
// when the user has closed it. A run-time error shows its description under p_strTitulo and the
// next step runs.
void MostrarDocumentoAdjunto(int p_intDocumento, const std::string& p_strIdioma, const std::string& p_strTitulo,
                             const InteresadoDocumento* p_Interesado = nullptr);

}  // namespace returns::ui
