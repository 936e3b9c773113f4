/*
 * Holds the clsRegError records of a validation run together with the registry that describes
 * them, the limits and the counters, in one object whose methods share that state. Findings enter
 * through booAgregarError, and the queries and listings then work on what has been registered. A
 * record keeps codes, names and values but no descriptions, so the methods that give text take a
 * registry and a language. The list also keeps a registry of its own by shared_ptr, so that
 * registry stays alive after the caller lets go of it.
 */
#pragma once
// What one validation run found: registered errors with optional limits by kind, the first
// record of a kind in the registry's order, listings, and the dialogue with the user.
#include <cstdint>
#include <memory>
#include <string>

#include "errors/clsPropiedadesError.h"
#include "errors/clsRegError.h"
#include "runtime/Collection.h"

namespace errors {

// Declared by name alone, which is enough for a shared_ptr; a source file that calls its methods
// must include clsGestorErrores.h itself.
class clsGestorErrores;
using GestorErroresRef = std::shared_ptr<clsGestorErrores>;

class clsListaErrores : public vb::Object {
public:
    clsListaErrores();

    const vb::Collection& colErrores() const { return m_colErrores; }
    // Swaps the collection and nothing else: m_lngGraves, m_lngAvisos, m_lngMensajes and the limit
    // flags keep the values they had before the call.
    void colErrores(const vb::Collection& v) { m_colErrores = v; }
    const vb::Collection& colIdentificadores() const { return m_colIdentificadores; }
    void colIdentificadores(const vb::Collection& v) { m_colIdentificadores = v; }
    const GestorErroresRef& objGestorErrores() const { return m_objGestorErrores; }
    // Takes a share of the registry, so it stays alive at least as long as this list refers to it.
    void objGestorErrores(GestorErroresRef v) { m_objGestorErrores = std::move(v); }
    int32_t lngNumMax_Errores() const { return m_lngNumMax_Errores; }
    void lngNumMax_Errores(int32_t v) { m_lngNumMax_Errores = v; }
    int32_t lngNumMax_Avisos() const { return m_lngNumMax_Avisos; }
    void lngNumMax_Avisos(int32_t v) { m_lngNumMax_Avisos = v; }
    // A limit below 1 means that no limit is reported: with m_lngNumMax_Avisos at 0 the answer is
    // false whatever the flag says, and with 5 the flag decides. The grave errors below follow the
    // same rule with their own limit and flag.
    bool booDemasiados_Avisos() const { return m_lngNumMax_Avisos >= 1 && m_booDemasiadosAvisos; }
    bool booDemasiados_ErroresGraves() const { return m_lngNumMax_Errores >= 1 && m_booDemasiadosGraves; }

    // Adds one finding after checking code, object and fields against the registry; the string
    // arguments come back normalised. True also when a limit turned the record away.
    bool booAgregarError(int32_t p_lngCodigo, std::string& p_strObjeto, int32_t p_lngObjetoNdx, std::string& p_strCampo,
                         std::string& p_strCampoAdicional, int32_t p_lngNdxCampo, int32_t p_lngNdxCampoAdicional,
                         std::string& p_strValorCampo, std::string& p_strValorCampoAdicional,
                         std::string& p_strTextoComplementario, const vb::Collection& p_colValoresAdicionales,
                         bool p_booMostrar);

    std::string strMensajePrimerError(const GestorErroresRef& p_objGesErrores, const std::string& p_strIdioma);
    std::string strMensajePrimerAviso(const GestorErroresRef& p_objGesErrores, const std::string& p_strIdioma);
    std::shared_ptr<clsRegError> objPrimerAviso();
    std::shared_ptr<clsRegError> objPrimerError();
    std::shared_ptr<clsRegError> objPrimerMensaje();
    vb::Collection colListadoErrores(const GestorErroresRef& p_objGesErrores, const std::string& p_strIdioma);
    vb::Collection colListadoAvisos(const GestorErroresRef& p_objGesErrores, const std::string& p_strIdioma);
    vb::Collection colListadoGenerico(const GestorErroresRef& p_objGesErrores, const std::string& p_strIdioma);
    bool booHayRegistros(const std::string& p_strTipo);
    bool booHayErroresGraves();
    bool booHayAvisos();
    bool booHayMensajes();
    void ObtenerPartesError(const GestorErroresRef& p_objGestorErrores, int32_t p_lngError,
                            const std::string& p_strIdioma, std::string& p_strDescripcionCampo,
                            std::string& p_strDescripcionError, std::string& p_strTipo);
    int32_t lngNumElementosRegistrados() const;
    int32_t lngNumElementosNoMostrados() const { return m_lngNoMostrados; }
    int32_t lngNumErroresGraves(const GestorErroresRef& p_objGesErr) const;
    int32_t lngNumAvisos(const GestorErroresRef& p_objGesErr) const;
    int32_t lngNumMensajes(const GestorErroresRef& p_objGesErr) const;
    std::string strCodigoGRAVE() const;
    std::string strCodigoAVISO() const;
    std::string strCodigoMENSAJE() const;
    // Grave errors stop without a question; otherwise each warning asks whether to go on.
    void GestionMensaje(const std::string& p_strIdioma, const std::string& p_strTitulo, bool& p_booHayErrorGrave,
                        bool& p_booContinuar, bool& p_booEnfocar, std::string& p_strObjeto, std::string& p_strPropiedad,
                        bool p_booSimboloError);
    // Another name for lngNumElementosRegistrados; it applies no filter by kind of its own.
    int32_t lngNumErrores() const { return lngNumElementosRegistrados(); }
    std::shared_ptr<clsPropiedadesError> objPropiedadesRegistro(int32_t p_lngRegistro, const GestorErroresRef& p_objGE,
                                                                const std::string& p_strIdioma);
    // These three read stored counters and need no registry, in contrast to lngNumErroresGraves,
    // lngNumAvisos and lngNumMensajes, which take one. Code that changes the records must keep the
    // counters in step.
    int32_t lng_NumErroresGraves_Rapida() const { return m_lngGraves; }
    int32_t lng_NumAvisos_Rapida() const { return m_lngAvisos; }
    int32_t lng_NumMensajes_Rapida() const { return m_lngMensajes; }

private:
    std::shared_ptr<clsRegError> objPrimerObjeto(const std::string& p_strTipo, bool p_booAvisar);
    vb::Collection colErroresEnTexto(const GestorErroresRef& p_objGesErrores, const std::string& p_strIdioma,
                                     const std::string& p_strTipo);
    int32_t lngContarTipo(const GestorErroresRef& p_objGesErr, const std::string& p_strTipo) const;
    std::shared_ptr<clsRegError> objRegistro(long p_lngPosicion) const;

    vb::Collection m_colErrores = vb::Collection::New();
    vb::Collection m_colIdentificadores = vb::Collection::New();
    GestorErroresRef m_objGestorErrores;
    int32_t m_lngNumMax_Errores = 0;
    int32_t m_lngNumMax_Avisos = 0;
    int32_t m_lngGraves = 0;
    int32_t m_lngAvisos = 0;
    int32_t m_lngMensajes = 0;
    int32_t m_lngNoMostrados = 0;
    bool m_booDemasiadosGraves = false;
    bool m_booDemasiadosAvisos = false;
};

}  // namespace errors
