/*
 * Collects error records, each checked against a registry of definitions before it is stored, and
 * then reports on them as texts, counts, rows or message boxes. Adding a record also keeps running
 * totals of serious errors and warnings, which enforce the optional caps and later tell the
 * dialogue whether more than one warning needs asking about. A record's kind is not stored with it
 * but looked up in a registry on every query. Choosing the first record uses the list's own
 * registry, while the texts and the counts by kind use the one the caller passes, so both should
 * hold the same definitions.
 */
#include "errors/clsListaErrores.h"

#include <limits>

#include "errors/clsGestorErrores.h"
#include "platform/ErrorTrap.h"
#include "runtime/Error.h"
#include "runtime/Strings.h"

namespace errors {

namespace {

void aviso(const std::string& texto, const std::string& titulo) {
    platform::MsgBox(texto, platform::Buttons::OK, platform::Icon::Information, titulo);
}

// True for an empty string as well as for one made only of spaces.
bool booEsBlanco(const std::string& s) { return vb::Trim(s).empty(); }
// Order of a field within its object: generic fields come after every ordinary one.
constexpr int32_t kOrdenCampoGenerico = 99999999;

}  // namespace

// A list made directly starts with a fresh registry that has no definitions loaded, and
// booAgregarError refuses every code until the registry has some.
clsListaErrores::clsListaErrores() : m_objGestorErrores(std::make_shared<clsGestorErrores>()) {}

// Positions count from 1, as the range checks of the callers assume; this method makes no check of
// its own.
std::shared_ptr<clsRegError> clsListaErrores::objRegistro(long p_lngPosicion) const {
    return m_colErrores.Item(p_lngPosicion).as<clsRegError>();
}

// Works in stages: normalise the texts, confirm that the code, object and fields are defined,
// build the record, then apply the cap of its kind. Any failed stage leaves the result False and
// stores nothing. True means that the record was valid and built, not that it was stored: one
// turned away by a cap also answers True, and only the m_booDemasiados flags tell the difference.
bool clsListaErrores::booAgregarError(int32_t p_lngCodigo, std::string& p_strObjeto, int32_t p_lngObjetoNdx,
                                      std::string& p_strCampo, std::string& p_strCampoAdicional, int32_t p_lngNdxCampo,
                                      int32_t p_lngNdxCampoAdicional, std::string& p_strValorCampo,
                                      std::string& p_strValorCampoAdicional, std::string& p_strTextoComplementario,
                                      const vb::Collection& p_colValoresAdicionales, bool p_booMostrar) {
    bool result = false;
    platform::trapShow("Agregar Error", [&] {
        // Object and field are always normalised because the look-ups and the later comparisons in
        // objPrimerObjeto depend on one spelling. The optional texts are touched only when they
        // hold something, so a blank one goes back to the caller as it came.
        p_strObjeto = vb::trimKey(p_strObjeto);
        p_strCampo = vb::trimKey(p_strCampo);
        for (std::string* s :
             {&p_strCampoAdicional, &p_strValorCampo, &p_strValorCampoAdicional, &p_strTextoComplementario})
            if (!booEsBlanco(*s)) *s = vb::trimKey(*s);

        // The registry's look-ups show their own boxes for what they lack.
        bool valido = false;
        // Each check runs in a trap of its own, so a failure is reported under the name of that
        // check. This first one also passes the registry through vb::existing, which is why later
        // steps dereference it directly.
        platform::trapShow("Existe Error",
                           [&] { valido = vb::existing(m_objGestorErrores).objDefError(p_lngCodigo) != nullptr; });
        if (!valido) return;
        // Reset before every check: if the look-up fails inside its trap the assignment never
        // happens, and the True of the previous check would otherwise stand.
        valido = false;
        platform::trapShow("Existe Objeto", [&] {
            std::string objeto = p_strObjeto;
            valido = vb::existing(m_objGestorErrores).objDefObjeto(objeto) != nullptr;
        });
        if (!valido) return;
        // Generic field names belong to no object, so they are not looked up among the object's
        // fields.
        if (!m_objGestorErrores->booCampoGenerico(p_strCampo)) {
            valido = false;
            platform::trapShow("Existe Campo", [&] {
                std::string objeto = p_strObjeto, campo = p_strCampo;
                valido = m_objGestorErrores->objDefCampo(objeto, campo) != nullptr;
            });
            if (!valido) return;
        }
        // The additional field is optional, but once given it must be a defined field of the same
        // object; unlike the main field, it gets no exemption for generic names.
        if (!booEsBlanco(p_strCampoAdicional)) {
            valido = false;
            platform::trapShow("Existe Campo", [&] {
                std::string objeto = p_strObjeto, campo = p_strCampoAdicional;
                valido = m_objGestorErrores->objDefCampo(objeto, campo) != nullptr;
            });
            if (!valido) return;
        }

        if (!p_booMostrar) ++m_lngNoMostrados;

        // Set only as the last step of the building block, so a record that is missing a field or
        // failed half-way never gets out and the null test below catches every such case.
        std::shared_ptr<clsRegError> reg;
        platform::trapShow("Crear Objeto RegError", [&] {
            auto nuevo = std::make_shared<clsRegError>();
            nuevo->lngCodigo(p_lngCodigo);
            nuevo->strObjeto(p_strObjeto);
            nuevo->lngObjetoNdx(p_lngObjetoNdx);
            nuevo->strTextoComplementario(p_strTextoComplementario);
            nuevo->booMostrar(p_booMostrar);
            // Nothing is replaced by an empty collection, so the record always carries one that
            // can be walked.
            nuevo->colValoresAdicionales(p_colValoresAdicionales.isNothing() ? vb::Collection::New()
                                                                             : p_colValoresAdicionales);
            // Shared by the main and the additional field. It answers null when the field cannot
            // be built, and it normalises the value again, which turns a value made only of spaces
            // into an empty one.
            auto crearCampo = [](const std::string& nombre, int32_t ndx, const std::string& valor) {
                return platform::trapShowOr("Crear Objeto CampoRegError", {},
                                            [&]() -> std::shared_ptr<clsCampoRegError> {
                                                auto c = std::make_shared<clsCampoRegError>();
                                                c->strNombre(vb::trimKey(nombre));
                                                c->lngNdx(ndx);
                                                c->strValor(vb::trimKey(valor));
                                                return c;
                                            });
            };
            auto campo = crearCampo(p_strCampo, p_lngNdxCampo, p_strValorCampo);
            if (!campo) {
                aviso("Error en la creación del campo", "Crear Objeto RegError");
                return;
            }
            nuevo->objCampo(campo);
            if (!booEsBlanco(p_strCampoAdicional)) {
                auto adicional = crearCampo(p_strCampoAdicional, p_lngNdxCampoAdicional, p_strValorCampoAdicional);
                if (!adicional) {
                    aviso("Error en la creación del campo adicional", "Crear Objeto RegError");
                    return;
                }
                nuevo->objCampoAdicional(adicional);
            }
            reg = nuevo;
        });
        if (!reg) {
            aviso("Error en la creación del Registro de Error", "Agregar Error");
            return;
        }

        // A cap of zero or less means no limit. With a cap of 2 warnings, the first two raise
        // m_lngAvisos to 1 and 2; the third finds 2 >= 2, is not stored, leaves the total at 2 and
        // sets m_booDemasiadosAvisos. Serious errors follow the same pattern with their own total
        // and flag. Messages are counted but have no cap, and a definition of none of the three
        // kinds is stored without being counted.
        bool guardar = true;
        if (auto def = m_objGestorErrores->objBuscarError(p_lngCodigo)) {
            const clsGestorErrores& gestor = *m_objGestorErrores;
            if (def->booEsAviso(gestor)) {
                if (m_lngNumMax_Avisos > 0 && m_lngAvisos >= m_lngNumMax_Avisos) {
                    guardar = false;
                    m_booDemasiadosAvisos = true;
                } else {
                    ++m_lngAvisos;
                }
            } else if (def->booEsGrave(gestor)) {
                if (m_lngNumMax_Errores > 0 && m_lngGraves >= m_lngNumMax_Errores) {
                    guardar = false;
                    m_booDemasiadosGraves = true;
                } else {
                    ++m_lngGraves;
                }
            } else if (def->booEsMensaje(gestor)) {
                ++m_lngMensajes;
            }
        }
        if (guardar) m_colErrores.Add(reg);
        result = true;
    });
    return result;
}

// Tests for a serious error first because objPrimerError shows a box when it finds none; a list
// without any therefore gives "" and no box. The record is chosen with the list's own registry but
// worded with the one passed in.
std::string clsListaErrores::strMensajePrimerError(const GestorErroresRef& p_objGesErrores,
                                                   const std::string& p_strIdioma) {
    std::string texto;
    platform::trapQuiet([&] {
        if (!booHayErroresGraves()) return;
        std::string campo;
        if (auto reg = objPrimerError()) texto = reg->strMsgBox(p_objGesErrores, p_strIdioma, campo);
    });
    return texto;
}

// The same path as for errors, with the warning kind; the field name that strMsgBox hands back is
// not needed here and is dropped.
std::string clsListaErrores::strMensajePrimerAviso(const GestorErroresRef& p_objGesErrores,
                                                   const std::string& p_strIdioma) {
    std::string texto;
    platform::trapQuiet([&] {
        if (!booHayAvisos()) return;
        std::string campo;
        if (auto reg = objPrimerAviso()) texto = reg->strMsgBox(p_objGesErrores, p_strIdioma, campo);
    });
    return texto;
}

// The only one of the three that asks for no box when nothing is found, so a caller must test the
// result for null.
std::shared_ptr<clsRegError> clsListaErrores::objPrimerAviso() { return objPrimerObjeto(strCodigoAVISO(), false); }

std::shared_ptr<clsRegError> clsListaErrores::objPrimerError() { return objPrimerObjeto(strCodigoGRAVE(), true); }

std::shared_ptr<clsRegError> clsListaErrores::objPrimerMensaje() { return objPrimerObjeto(strCodigoMENSAJE(), true); }

// Narrows the records of one kind in three passes: lowest object order, then lowest field order
// within that object, then lowest error order within that field. Say records A, B and C have
// object orders 5, 2 and 2: A drops out. If B is on a field of order 10 and C on a generic field,
// B wins, since 10 is below 99999999. The error order matters only when several records share both
// object and field.
std::shared_ptr<clsRegError> clsListaErrores::objPrimerObjeto(const std::string& p_strTipo, bool p_booAvisar) {
    std::shared_ptr<clsRegError> primero;
    platform::trapShow("objPrimerObjeto: " + p_strTipo, [&] {
        const clsGestorErrores& gestor = vb::existing(m_objGestorErrores);
        std::vector<std::shared_ptr<clsRegError>> delTipo;
        for (const auto& e : m_colErrores) {
            auto reg = e.value.as<clsRegError>();
            if (reg && gestor.booEsDelTipo(*reg, p_strTipo)) delTipo.push_back(reg);
        }

        // The object of lowest order; on equal orders the record registered first.
        std::string objeto;
        bool ok = platform::trapShow("Primer Objeto Erróneo", [&] {
            int64_t menor = std::numeric_limits<int64_t>::max();
            for (const auto& reg : delTipo) {
                // A copy, because objDefObjeto takes the name by reference and rewrites it.
                std::string nombre = reg->strObjeto();
                int64_t orden = vb::existing(gestor.objDefObjeto(nombre)).lngOrden();
                // Strictly less, so on equal orders the object met first is kept.
                if (orden < menor) {
                    menor = orden;
                    objeto = reg->strObjeto();
                }
            }
        });
        // After a failure the name would only be the lowest of the records seen so far, so it is
        // discarded instead of being used as the answer.
        if (!ok) objeto.clear();

        // The field of lowest order within that object.
        std::string campo;
        ok = platform::trapShow("Primer Objeto Erróneo", [&] {
            int64_t menor = std::numeric_limits<int64_t>::max();
            bool hallado = false;
            for (const auto& reg : delTipo) {
                // An exact comparison, which works because booAgregarError stored the names
                // already normalised.
                if (reg->strObjeto() != objeto) continue;
                std::string nombre = vb::existing(reg->objCampo()).strNombre();
                // Generic fields have no definition to read an order from, so they take this fixed
                // one and lose to any field with a smaller order.
                int64_t orden = kOrdenCampoGenerico;
                if (!gestor.booCampoGenerico(nombre)) {
                    std::string o = objeto, c = nombre;
                    orden = vb::existing(gestor.objDefCampo(o, c)).lngOrden();
                }
                // The first candidate is accepted whatever its order; later ones must be strictly
                // lower, so ties stay with the record added first.
                if (!hallado || orden < menor) {
                    menor = orden;
                    campo = nombre;
                    hallado = true;
                }
            }
        });
        if (!ok) campo.clear();

        // The record of that object and field whose error comes first.
        int64_t menor = std::numeric_limits<int64_t>::max();
        for (const auto& reg : delTipo) {
            if (reg->strObjeto() != objeto || vb::existing(reg->objCampo()).strNombre() != campo) continue;
            int64_t orden = vb::existing(gestor.objDefError(reg->lngCodigo())).lngOrden();
            // Testing the record itself plays the part that hallado plays above: the first match
            // always counts, and equal error orders keep the earlier one.
            if (!primero || orden < menor) {
                menor = orden;
                primero = reg;
            }
        }
    });
    // Outside the trap, so it also appears when the search failed and not just when the list holds
    // no such record.
    if (!primero && p_booAvisar)
        aviso("No se pudo encontrar ningún registro del tipo '" + p_strTipo + "' en la lista de errores.", {});
    return primero;
}

// The kind is judged with the caller's registry, which also supplies the texts. The collection is
// built inside the trap, so a failure half-way yields the empty fallback and never a partial list.
vb::Collection clsListaErrores::colErroresEnTexto(const GestorErroresRef& p_objGesErrores,
                                                  const std::string& p_strIdioma, const std::string& p_strTipo) {
    return platform::trapShowOr("colErroresEnTexto", {}, [&]() -> vb::Collection {
        const clsGestorErrores& gestor = vb::existing(p_objGesErrores);
        vb::Collection nuevos = vb::Collection::New();
        for (const auto& e : m_colErrores) {
            auto reg = e.value.as<clsRegError>();
            if (!reg || !gestor.booEsDelTipo(*reg, p_strTipo)) continue;
            std::string campo;
            nuevos.Add(reg->strMsgBox(p_objGesErrores, p_strIdioma, campo));
        }
        return nuevos;
    });
}

vb::Collection clsListaErrores::colListadoErrores(const GestorErroresRef& p_objGesErrores,
                                                  const std::string& p_strIdioma) {
    return colErroresEnTexto(p_objGesErrores, p_strIdioma, strCodigoGRAVE());
}

vb::Collection clsListaErrores::colListadoAvisos(const GestorErroresRef& p_objGesErrores,
                                                 const std::string& p_strIdioma) {
    return colErroresEnTexto(p_objGesErrores, p_strIdioma, strCodigoAVISO());
}

// Gives one keyed row per record of whatever kind, in the order added, including those marked not
// to be shown; the MOSTRAR entry leaves that choice to the reader of the rows.
vb::Collection clsListaErrores::colListadoGenerico(const GestorErroresRef& p_objGesErrores,
                                                   const std::string& p_strIdioma) {
    return platform::trapShowOr("colListadoGenerico", {}, [&]() -> vb::Collection {
        vb::Collection nuevas = vb::Collection::New();
        for (const auto& e : m_colErrores) {
            const clsRegError& reg = vb::existing(e.value.as<clsRegError>());
            std::string desCampo, desError, tipo, campo;
            reg.ObtenerPartesError(p_objGesErrores, p_strIdioma, desCampo, desError, tipo);
            std::string texto = reg.strMsgBox(p_objGesErrores, p_strIdioma, campo);
            // Flattens the text to a single line. The line feed is replaced first and the carriage
            // return second, so "A", CR, LF, "B" becomes "A .B".
            texto = vb::Replace(vb::Replace(texto, vb::vbLf, "."), vb::vbCr, " ");
            vb::Collection fila = vb::Collection::New();
            // The kind goes through strClaseTipo, the same conversion lngContarTipo applies before
            // comparing, so rows carry the class and not the raw type.
            fila.Add(clsDefError::strClaseTipo(tipo), "TIPO");
            fila.Add(texto, "MENSAJE_COMPLETO");
            fila.Add(desCampo, "DES_CAMPO");
            fila.Add(desError, "DES_ERROR");
            fila.Add(reg.booMostrar(), "MOSTRAR");
            nuevas.Add(fila);
        }
        return nuevas;
    });
}

// Stops at the first match. The kind comes from the list's own registry through booEsDelTipo,
// which shows a box for a record whose definition is missing, so even this query can put something
// on screen.
bool clsListaErrores::booHayRegistros(const std::string& p_strTipo) {
    bool hay = false;
    platform::trapShow("booHayRegistros", [&] {
        if (m_colErrores.isNothing()) return;
        const clsGestorErrores& gestor = vb::existing(m_objGestorErrores);
        for (const auto& e : m_colErrores) {
            auto reg = e.value.as<clsRegError>();
            if (reg && gestor.booEsDelTipo(*reg, p_strTipo)) {
                hay = true;
                return;
            }
        }
    });
    return hay;
}

bool clsListaErrores::booHayErroresGraves() { return booHayRegistros(strCodigoGRAVE()); }
bool clsListaErrores::booHayAvisos() { return booHayRegistros(strCodigoAVISO()); }
bool clsListaErrores::booHayMensajes() { return booHayRegistros(strCodigoMENSAJE()); }

// The three outputs are cleared before anything else, so a position outside 1 to the number of
// records, or a failure, does not leave values from an earlier call in them.
void clsListaErrores::ObtenerPartesError(const GestorErroresRef& p_objGestorErrores, int32_t p_lngError,
                                         const std::string& p_strIdioma, std::string& p_strDescripcionCampo,
                                         std::string& p_strDescripcionError, std::string& p_strTipo) {
    p_strDescripcionCampo.clear();
    p_strDescripcionError.clear();
    p_strTipo.clear();
    platform::trapQuiet([&] {
        if (p_lngError < 1 || p_lngError > lngNumElementosRegistrados()) return;
        vb::existing(objRegistro(p_lngError))
            .ObtenerPartesError(p_objGestorErrores, p_strIdioma, p_strDescripcionCampo, p_strDescripcionError,
                                p_strTipo);
    });
}

// Nothing counts as 0, which makes every position out of range for the methods that check against
// this number.
int32_t clsListaErrores::lngNumElementosRegistrados() const {
    return m_colErrores.isNothing() ? 0 : static_cast<int32_t>(m_colErrores.Count());
}

// Counts the stored records, so those turned away by a cap are not included, and the result can
// differ from the running totals if the caller's registry defines the codes differently. Both
// types are converted by strClaseTipo before comparing. Codes without a definition are skipped
// with no box, as objBuscarError shows none.
int32_t clsListaErrores::lngContarTipo(const GestorErroresRef& p_objGesErr, const std::string& p_strTipo) const {
    int32_t n = 0;
    platform::trapQuiet([&] {
        if (m_colErrores.isNothing()) return;
        const std::string clase = clsDefError::strClaseTipo(p_strTipo);
        for (const auto& e : m_colErrores) {
            auto reg = e.value.as<clsRegError>();
            if (!reg) continue;
            auto def = vb::existing(p_objGesErr).objBuscarError(reg->lngCodigo());
            if (def && clsDefError::strClaseTipo(def->strTipo()) == clase) ++n;
        }
    });
    return n;
}

int32_t clsListaErrores::lngNumErroresGraves(const GestorErroresRef& p_objGesErr) const {
    return lngContarTipo(p_objGesErr, strCodigoGRAVE());
}
int32_t clsListaErrores::lngNumAvisos(const GestorErroresRef& p_objGesErr) const {
    return lngContarTipo(p_objGesErr, strCodigoAVISO());
}
int32_t clsListaErrores::lngNumMensajes(const GestorErroresRef& p_objGesErr) const {
    return lngContarTipo(p_objGesErr, strCodigoMENSAJE());
}

// The kind codes are taken from the registry's own functions, so the list and the registry compare
// the same strings.
std::string clsListaErrores::strCodigoGRAVE() const { return clsGestorErrores::strCodigoGRAVE(); }
std::string clsListaErrores::strCodigoAVISO() const { return clsGestorErrores::strCodigoAVISO(); }
std::string clsListaErrores::strCodigoMENSAJE() const { return clsGestorErrores::strCodigoMENSAJE(); }

// Serious errors take precedence: the first one is shown with only an OK button and the answer is
// not to continue, whatever warnings exist. Without them, warnings are asked about one by one
// until the user refuses one or none is left. The caller should act on p_booEnfocar and not on the
// names alone, because object and property are also filled in for warnings the user accepted.
void clsListaErrores::GestionMensaje(const std::string& p_strIdioma, const std::string& p_strTitulo,
                                     bool& p_booHayErrorGrave, bool& p_booContinuar, bool& p_booEnfocar,
                                     std::string& p_strObjeto, std::string& p_strPropiedad, bool p_booSimboloError) {
    using platform::Answer;
    using platform::Buttons;
    using platform::Icon;
    // The defaults describe a list with nothing to report: no serious error, go on, no focus. They
    // are set before the trap, so the early returns below can rely on them.
    p_booHayErrorGrave = false;
    p_booContinuar = true;
    p_booEnfocar = false;
    p_strObjeto.clear();
    p_strPropiedad.clear();
    platform::trapShow("GestionMensaje", [&] {
        const std::string pregunta =
            clsGestorErrores::booEuskera(p_strIdioma) ? "Jarraitu nahi duzu?" : "¿Desea continuar?";
        const std::string separacion = vb::vbCrLf + vb::vbCrLf;
        if (booHayErroresGraves()) {
            p_booHayErrorGrave = true;
            // Set before the record is looked for, so continuing stays forbidden even if no first
            // error can be determined.
            p_booContinuar = false;
            auto reg = objPrimerError();
            if (!reg) return;
            p_strObjeto = reg->strObjeto();
            // strMsgBox also fills in the property; only when it names one is there something to
            // put the focus on.
            std::string texto = reg->strMsgBox(m_objGestorErrores, p_strIdioma, p_strPropiedad);
            if (!p_strPropiedad.empty()) p_booEnfocar = true;
            platform::MsgBox(texto, Buttons::OK, p_booSimboloError ? Icon::Critical : Icon::Exclamation, p_strTitulo);
            return;
        }
        if (!booHayAvisos()) return;
        auto primero = objPrimerAviso();
        if (!primero) return;
        // Asks about one warning; False when the user chose not to go on.
        auto preguntar = [&](const clsRegError& reg) {
            p_strObjeto = reg.strObjeto();
            std::string texto = reg.strMsgBox(m_objGestorErrores, p_strIdioma, p_strPropiedad);
            if (platform::MsgBox(texto + separacion + pregunta, Buttons::YesNo, Icon::Question, p_strTitulo) ==
                Answer::No) {
                // Object and property now belong to the refused warning, which is the one the
                // caller is sent to.
                p_booContinuar = false;
                if (!p_strPropiedad.empty()) p_booEnfocar = true;
            }
            return p_booContinuar;
        };
        if (!preguntar(*primero)) return;
        // Uses the running total kept by booAgregarError, which avoids a second walk when the
        // warning just asked about is the only one.
        if (m_lngAvisos <= 1) return;
        const clsGestorErrores& gestor = *m_objGestorErrores;
        // The first warning was chosen by order and not by position, so the walk starts again from
        // the beginning; the rest are asked about in the order they were added.
        for (const auto& e : m_colErrores) {
            auto reg = e.value.as<clsRegError>();
            if (!reg || !gestor.booEsAviso(*reg) || reg->lngCodigo() == primero->lngCodigo()) continue;
            if (!preguntar(*reg)) return;
        }
    });
}

// Works quietly: a position outside 1 to the number of records, or a failure on the way, gives
// null and no box, so the caller has to test the result.
std::shared_ptr<clsPropiedadesError> clsListaErrores::objPropiedadesRegistro(int32_t p_lngRegistro,
                                                                             const GestorErroresRef& p_objGE,
                                                                             const std::string& p_strIdioma) {
    return platform::trapQuietOr({}, [&]() -> std::shared_ptr<clsPropiedadesError> {
        if (m_colErrores.isNothing() || p_lngRegistro < 1 || p_lngRegistro > lngNumElementosRegistrados()) return {};
        return vb::existing(objRegistro(p_lngRegistro)).objPropiedades(p_objGE, p_strIdioma);
    });
}

}  // namespace errors
