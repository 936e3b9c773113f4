#pragma once
// The print sequence of the document main windows: the stored document is loaded, its printed
// descriptions derived and the whole document validated; the print options are asked; the
// signing place and date go into the loaded copy; its print values lay out the normal pages and
// the annex pages that overflowing lists need into one document file, which goes to the printer
// once per copy, each copy a job of its own.
//
// Failures: a document that does not load or validate is not printed and no options are asked;
// cancelled options print nothing. A copy that fails is reported ("Imprimir Documento") after the
// other copies were sent; a run-time failure is shown under "Imprimir Documento" and stops the
// sequence.
#include <functional>
#include <string>

namespace attached {

class clsDocumentoAdjunto;
class clsImpresion;

namespace SecuenciaImpresion {

// p_strTitulo names the print job (the window's caption); p_fnOcupado(true) and (false) bracket
// the printing itself (the window's busy pointer).
void ImprimirDocumento(clsDocumentoAdjunto& p_objDocumento, clsImpresion& p_objImpresion,
                       const std::string& p_strIdioma, const std::string& p_strTitulo,
                       const std::function<void(bool)>& p_fnOcupado = {});

}  // namespace SecuenciaImpresion

}  // namespace attached
