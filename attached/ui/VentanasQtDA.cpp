/*
 * Fills a VentanasDA with two callbacks that build a Qt window on the stack, run it modally and
 * let it go on return, so the model can open windows without naming their classes.
 */
#include "attached/ui/VentanasQtDA.h"

#include "attached/VentanasDA.h"
#include "attached/clsRectificacion.h"
#include "attached/clsRecurso.h"
#include "attached/clsRequerimiento.h"
#include "attached/ui/F_LISTA.h"
#include "attached/ui/VentanaPrincipalDA.h"

namespace attached::ui {

void instalarVentanasDAQt() {
    VentanasDA v;
    v.mostrarDocumento = [](clsDocumentoAdjunto& documento, const vb::Collection& contribuyente,
                            const vb::Collection& representante, const std::string& idioma, const std::string& modelo) {
        // The document's dynamic type picks the layout; whatever is neither an appeal nor a
        // rectification opens as a reply.
        VentanaPrincipalDA::Tipo tipo = dynamic_cast<clsRecurso*>(&documento) ? VentanaPrincipalDA::Tipo::Recurso
                                        : dynamic_cast<clsRectificacion*>(&documento)
                                            ? VentanaPrincipalDA::Tipo::Rectificacion
                                            : VentanaPrincipalDA::Tipo::Requerimiento;
        VentanaPrincipalDA ventana(tipo);
        ventana.Inicializar(documento, contribuyente, representante, idioma, modelo);
        ventana.MostrarModal();
    };
    v.mostrarLista = [](PeticionListaDA& p) {
        F_LISTA lista;
        lista.Inicializar(p.booRectificacion, p.booRequerimiento, p.booRecurso, p.strNif, p.strTitulo, p.strIdioma);
        lista.objPeriodo = p.objPeriodo;
        lista.MostrarModal();
        // Read after the modal call returns, while the list window still exists; the request
        // carries the chosen sequence back to the caller.
        p.lngSecuencia = lista.lngSecuencia;
    };
    instalarVentanasDA(std::move(v));
}

}  // namespace attached::ui
