/*
 * Owns at most one numbered file, taken in booAbrir and given back in Cerrar, which the destructor
 * also calls.
 */
#include "printmod/clsManejadorFichero.h"

#include "platform/ErrorTrap.h"
#include "printmod/NumerosFichero.h"

namespace printmod {

clsManejadorFichero::~clsManejadorFichero() { Cerrar(); }

bool clsManejadorFichero::booAbrir(const std::string& p_strFic, bool p_booEscritura) {
    return platform::trapShow("booAbrir", [&] {
        m_intNumero = intFicheroLibre();
        AbrirFichero(m_intNumero, p_strFic, p_booEscritura ? ModoFichero::Escritura : ModoFichero::Lectura);
        m_booAbierto = true;
    });
}

// Writes to the number passed in, which need not be the one this object opened.
bool clsManejadorFichero::booEscribirFichero(int16_t p_intNumFile, const std::string& p_strTexto) {
    return platform::trapShow("Escritura De Fichero Errores", [&] { EscribirLinea(p_intNumFile, p_strTexto); });
}

void clsManejadorFichero::Cerrar() {
    if (!m_booAbierto) return;
    // An error on closing is dropped, so the state below is reset regardless.
    platform::trapIgnore([&] { CerrarFichero(m_intNumero); });
    m_intNumero = -1;
    m_booAbierto = false;
}

}  // namespace printmod
