/*
 * Builds the tree of error groups, prunes its empty branches and passes it to the installed
 * windows. The groups live in one flat keyed collection, and a parent holds only the keys of its
 * children, so a group must be both unlinked from its parent and removed from the collection.
 * Groups have to be added before their errors, and parents before their children. Window calls are
 * trapped apart from the work on the tree, so the pruning also runs without windows.
 */
#include "filing/clsArbolErrores.h"

#include <utility>
#include <vector>

#include "filing/VentanasArbol.h"
#include "filing/clsGrupoErrores.h"
#include "platform/ErrorTrap.h"
#include "runtime/Strings.h"

namespace filing {

namespace {

using GrupoRef = std::shared_ptr<clsGrupoErrores>;

// Without a message manager the text is empty, so the pruning can run with none.
std::string mensaje(const std::shared_ptr<common::clsGesMSG>& p_objGesMensajes, const char* p_strCodigo) {
    return p_objGesMensajes ? p_objGesMensajes->strMensaje(p_strCodigo) : std::string();
}

// Removes the group itself from the collection: by its key when that finds it, otherwise by
// position (an empty key is no key of the collection).
bool booQuitarGrupo(vb::Collection& p_colGrupos, const GrupoRef& p_grupo) {
    const std::string& clave = p_grupo->strClave();
    // Finding the key is not enough: the item under it must be this very group, or another group
    // would be removed in its place.
    if (!clave.empty() && p_colGrupos.Exists(clave) && p_colGrupos.Item(clave).as<clsGrupoErrores>() == p_grupo) {
        p_colGrupos.Remove(clave);
        return true;
    }
    // Positions start at 1. The loop stops at the removal, since the later items then move down
    // one place.
    for (long i = 1; i <= p_colGrupos.Count(); ++i)
        if (p_colGrupos.Item(i).as<clsGrupoErrores>() == p_grupo) {
            p_colGrupos.Remove(i);
            return true;
        }
    return false;
}

}  // namespace

clsArbolErrores::clsArbolErrores() { Inicializar(); }

void clsArbolErrores::Inicializar() {
    // The error count and the refused count go back to zero together with the groups; the model
    // code stays as it was, like the maximum.
    m_colErrores = vb::Collection::New();
    m_lngNumErrores = 0;
    m_booDemasiadosErrores = false;
    m_lngErroresDescartados = 0;
}

void clsArbolErrores::AgregarGrupo(const std::string& p_strTexto, const std::string& p_strClave,
                                   const std::string& p_strClavePadre, bool p_booDesplegado,
                                   const std::string& p_strTipoGrupo) {
    auto grupo = std::make_shared<clsGrupoErrores>();
    const std::string clave = vb::trimKey(p_strClave);
    const std::string padre = vb::trimKey(p_strClavePadre);
    grupo->strClave(clave);
    grupo->strClavePadre(padre);
    grupo->booDesplegado(p_booDesplegado);
    grupo->strDescripcion(p_strTexto);
    grupo->strTipoGrupo(p_strTipoGrupo);
    // An empty key is not checked for duplicates, so several groups without a key can stand side
    // by side. Such groups are reached by position only.
    if (!clave.empty() && m_colErrores.Exists(clave)) {
        platform::MsgBox("Ya existe un grupo de errores con la clave '" + clave + "'");
        return;
    }
    // The group goes in before its parent is looked up, so with a missing parent it stays in the
    // tree, unlinked, after the message.
    m_colErrores.Add(grupo, clave);
    if (padre.empty()) return;
    if (!m_colErrores.Exists(padre)) {
        platform::MsgBox("No se encuentra el grupo padre '" + padre + "'.", platform::Buttons::OK,
                         platform::Icon::Information);
        return;
    }
    vb::Collection hijos = m_colErrores.Item(padre).as<clsGrupoErrores>()->colHijos();
    // The child's key serves as both item and key; the group itself is held by m_colErrores.
    hijos.Add(clave, clave);
}

bool clsArbolErrores::booAgregarError(const std::string& p_strClaveGrupo, const std::string& p_strDescripcion,
                                      const std::string& p_strCampo, const std::string& p_strValor, bool p_booAviso) {
    // The maximum is tested before the group, so a full tree does not report an unknown group.
    // With a maximum of 500, the 501st error sets the flag, makes the refused count 1 and leaves
    // lngNumErrores at 500.
    if (m_lngNumErrores >= m_lngNumeroMaximoErrores) {
        m_booDemasiadosErrores = true;
        ++m_lngErroresDescartados;
        // True lets AgregarColeccionErrores go on, so each further error of its collection is
        // counted as refused too.
        return true;
    }
    if (!m_colErrores.Exists(p_strClaveGrupo)) {
        platform::MsgBox("No existe el grupo de errores '" + p_strClaveGrupo + "'");
        return false;
    }
    m_colErrores.Item(p_strClaveGrupo)
        .as<clsGrupoErrores>()
        ->AgregarError(p_strDescripcion, p_strCampo, p_strValor, p_booAviso);
    // Counted after the group has taken the error, so a failure in AgregarError leaves the count
    // unchanged.
    ++m_lngNumErrores;
    return true;
}

void clsArbolErrores::AgregarColeccionErrores(const std::string& p_strClaveGrupo, const vb::Collection& p_colErrores) {
    // One trap covers the whole collection: a failure ends the loop, and the errors added before
    // it stay.
    platform::trapShow("AgregarColeccionErrores", [&] {
        for (const auto& entrada : p_colErrores) {
            vb::Collection error = vb::Collection::from(entrada.value);
            while (error.Count() < 3) error.Add(std::string());
            // The count is tested first because an item of three texts has no fourth to read. An
            // item with only a message is filled up to three and is no warning.
            const bool aviso = error.Count() > 3 && vb::CStr(error.Item(4)) == kAviso;
            if (!booAgregarError(p_strClaveGrupo, vb::CStr(error.Item(1)), vb::CStr(error.Item(2)),
                                 vb::CStr(error.Item(3)), aviso))
                return;
        }
    });
}

void clsArbolErrores::MostrarVentana(const std::shared_ptr<common::clsGesMSG>& p_objGesMensajes,
                                     bool p_booEliminarNodosVacios) {
    if (m_colErrores.Count() == 0) return;
    // One copy of the pointer is kept for the whole call, so the busy pointer is set and cleared
    // on the same windows even if others are installed meanwhile.
    auto ventanas = ventanasArbol();
    if (p_booEliminarNodosVacios) {
        if (ventanas) platform::trapIgnore([&] { ventanas->Ocupado(true); });
        EliminarNodosVacios(p_objGesMensajes);
        if (ventanas) platform::trapIgnore([&] { ventanas->Ocupado(false); });
    }
    if (ventanas)
        platform::trapIgnore([&] {
            ventanas->mostrarArbol(p_objGesMensajes, m_colErrores, m_strModelo, m_lngErroresDescartados,
                                   m_lngNumeroMaximoErrores);
        });
}

void clsArbolErrores::EliminarNodosVacios(const std::shared_ptr<common::clsGesMSG>& p_objGesMensajes) {
    std::unique_ptr<clsAvance> avance;
    // Progress is optional: a failure while the window is prepared is dropped and the pruning goes
    // on.
    platform::trapIgnore([&] {
        if (auto ventanas = ventanasArbol()) avance = ventanas->crearAvance();
        if (!avance) return;
        avance->strTitulo(mensaje(p_objGesMensajes, "M_GENERANDO_INFORME"));
        avance->strCancelar(mensaje(p_objGesMensajes, "M_CANCELAR"));
        avance->lngIncremento(1);
        avance->lngMinimo(1);
        avance->lngMaximo(100000);
        avance->booAutoReverse(true);
        avance->Show();
    });
    const std::string espere = mensaje(p_objGesMensajes, "M_ESPERE");
    // Not trapped by itself: it runs inside the steps of fallo, so an error raised by Avanzar
    // counts as a failure of the pruning.
    auto paso = [&] {
        if (avance) avance->Avanzar(espere);
    };

    platform::TrapSteps fallo("Eliminar Nodos Vacios");
    // Each pass removes at least one group or ends the pruning: it always comes to an end.
    while (fallo.ok()) {
        // The empty groups are gathered first and removed afterwards, so the collection does not
        // change while it is being walked. The list also keeps each group alive after its removal.
        std::vector<std::pair<GrupoRef, std::string>> vacios;
        fallo([&] {
            for (const auto& entrada : m_colErrores) {
                auto grupo = entrada.value.as<clsGrupoErrores>();
                if (grupo && grupo->colHijos().Count() == 0 && grupo->colErrores().Count() == 0)
                    vacios.emplace_back(grupo, grupo->strClavePadre());
                paso();
            }
        });
        if (vacios.empty()) break;
        // Unlinking from the parent is what makes the parent a candidate for the next pass. With A
        // over B over C and no errors, the passes remove C, then B, then A, and a fourth finds
        // nothing and ends.
        for (const auto& [grupo, padre] : vacios)
            fallo([&] {
                if (!padre.empty()) m_colErrores.Item(padre).as<clsGrupoErrores>()->EliminarHijo(grupo->strClave());
                paso();
            });
        bool quitado = false;
        for (const auto& vacio : vacios)
            fallo([&] {
                // The removal stands to the left of the "or" so that it runs for each group, even
                // once quitado is True.
                quitado = booQuitarGrupo(m_colErrores, vacio.first) || quitado;
                paso();
            });
        if (!quitado) break;
    }
    if (avance) platform::trapIgnore([&] { avance->Descargar(false); });
}

}  // namespace filing
