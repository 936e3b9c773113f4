#pragma once
// What the filing component's code asks of its progress window (the window F_AVANCE of the
// filing windows): texts, range and step set before it is shown, then steps and the close.
#include <cstdint>
#include <string>

namespace filing {

// The message text of a step that keeps the current message.
inline constexpr const char* kMensajeSinCambio = "@@##~%";

class clsAvance {
public:
    virtual ~clsAvance() = default;
    virtual void strTitulo(const std::string& p_str) = 0;
    virtual void strCancelar(const std::string& p_str) = 0;
    virtual void lngMinimo(int32_t p_lng) = 0;
    virtual void lngMaximo(int32_t p_lng) = 0;
    virtual void lngIncremento(int32_t p_lng) = 0;
    virtual void booAutoReverse(bool p_boo) = 0;
    // Loads the window if needed and shows it without waiting.
    virtual void Show() = 0;
    // One step of lngIncremento with the text as the message (kMensajeSinCambio keeps it).
    virtual void Avanzar(const std::string& p_strMensaje) = 0;
    // Closes the window; with True the bar first runs to its end.
    virtual void Descargar(bool p_booAvanceRapido) = 0;
};

}  // namespace filing
