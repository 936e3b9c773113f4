#include "main/returns/Grabacion.h"

#include "main/startup/ZEPRA_MAIN.h"
#include "platform/MessageBox.h"
#include "runtime/Strings.h"

namespace returns::Grabacion {

namespace Z = startup::ZEPRA_MAIN;

bool booEjecutar(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado) {
    dbase::clsInterfazAlmacDAO36& bd = vb::existing(Z::gobjBDEscritura);
    if (!bd.booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado)) return false;
    if (vb::Left(vb::trimKey(p_strSQL), 7) != "UPDATE " || bd.lngRegistrosAfectados() > 0) return true;
    if (p_booMensajeError)
        platform::MsgBox(std::string(kSinRegistro) + vb::vbCrLf + vb::vbCrLf + p_strSQL, platform::Buttons::OK,
                         platform::Icon::Information, "Error de grabación en Base de Datos ");
    return false;
}

platform::DatabaseRef dtbEscritura() {
    const platform::DatabaseRef& dtb = vb::existing(Z::gobjBDEscritura).Dtb();
    if (!dtb) vb::raise(vb::errObjectNotSet);
    return dtb;
}

vb::Collection colConjunto(std::initializer_list<std::pair<const char*, vb::Collection>> p_Instancias) {
    vb::Collection conjunto = vb::Collection::New();
    for (const auto& [objeto, instancia] : p_Instancias) conjunto.Add(instancia, objeto);
    return conjunto;
}

}  // namespace returns::Grabacion
