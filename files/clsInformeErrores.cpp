/*
 * Keeps two copies of one record, the text as given and a corrected one, along with a list of
 * notes on its failed checks. Inicializar must run before the first AgregarNota, since it loads
 * both copies and starts the list afresh. AgregarNota then edits the corrected copy in place, so
 * corrections of several fields build up in it. The two reading methods go by the booCorregido
 * flag of the notes.
 */
#include "files/clsInformeErrores.h"

#include <memory>

#include "files/ClsCampo.h"
#include "files/clsInformeNota.h"
#include "platform/ErrorTrap.h"
#include "platform/Texts.h"
#include "runtime/Strings.h"

namespace files {

using platform::trapQuiet;
using platform::trapShow;

clsInformeErrores::clsInformeErrores() : m_colNotas(vb::Collection::New()) {}

void clsInformeErrores::Inicializar(const std::string&, const std::string& p_strRegistro) {
    m_strRegistro = p_strRegistro;
    m_strRegistroCorregido = p_strRegistro;
    m_colNotas = vb::Collection::New();
}

// Works in three separately trapped steps: fill the note, correct the record, store the note. A
// failure in one does not stop the next, so a check whose correction fails is still listed, with
// booCorregido false.
void clsInformeErrores::AgregarNota(ClsCampo& p_objCampo, int32_t p_lngFila, const std::string& p_strValor,
                                    int32_t p_lngError, const std::string& p_strDesCas,
                                    const std::string& p_strDesEus) {
    const char* titulo = "Agregar Nota";
    auto nota = std::make_shared<clsInformeNota>();
    trapShow(titulo, [&] {
        nota->strCampo = p_objCampo.strNombreCampo();
        nota->strDescripcionCampo = p_objCampo.strCampoDescripcion();
        nota->lngContador = p_objCampo.lngContador();
        nota->lngFila = p_lngFila;
        nota->strValor = p_strValor;
        nota->lngError = p_lngError;
        nota->strDesCas = vb::Trim(p_strDesCas);
        nota->strDesEus = vb::Trim(p_strDesEus);
    });
    if (p_lngError != 1) {
        trapShow(titulo, [&] {
            // The raw default is spliced, so that it is encoded once: its file form, markers
            // included, is what the record and the note then hold.
            std::string mensaje;
            std::string defecto = p_objCampo.strValorDefecto();
            nota->strValorCorregido = p_objCampo.strFormatearValorFichero(defecto, false, mensaje);
            if (!p_objCampo.BooAsignarValor(m_strRegistroCorregido, defecto, static_cast<int16_t>(p_lngFila), true,
                                            mensaje))
                vb::raise(vb::errInvalidCall,
                          platform::text(platform::Txt::CampoNoCorregido, p_objCampo.strNombreCampo()));
            // Set last: strValorCorregido is already filled when the splice fails, so this flag
            // alone tells that the record changed.
            nota->booCorregido = true;
        });
    }
    trapShow(titulo, [&] { m_colNotas.Add(nota); });
}

int32_t clsInformeErrores::lngCorregidos() const {
    int32_t n = 0;
    trapQuiet([&] {
        for (const auto& e : m_colNotas)
            if (auto nota = clsInformeNota::de(e.value); nota && nota->booCorregido) ++n;
    });
    return n;
}

void clsInformeErrores::InformeModificaciones(vb::Collection& p_colAvisos) const {
    for (const auto& e : m_colNotas) {
        trapQuiet([&] {
            auto nota = clsInformeNota::de(e.value);
            // Notes without a counter are left out here although lngCorregidos counts them, so a
            // corrected record can come with no notices at all.
            if (!nota || !nota->booCorregido || nota->lngContador == 0) return;
            vb::Collection aviso = vb::Collection::New();
            aviso.Add("Contenido no numérico, se asume '" + nota->strValorCorregido + "'.", "ERROR_DESCRIPCION");
            aviso.Add(nota->strDescripcionCampo, "CAMPO_DESCRIPCION");
            aviso.Add(nota->strValor, "CAMPO_VALOR");
            p_colAvisos.Add(aviso);
        });
    }
}

}  // namespace files
