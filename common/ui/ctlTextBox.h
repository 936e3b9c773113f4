#pragma once
// The validating text box of the data-entry windows: one inner text box "txt" that takes the
// control's size, a format that decides which characters may be typed ("TEXTO", "NUMERO",
// "IMPORTE", "CODIGO", "FECHA", "HORA"), per-box character rules, optional upper case, white on
// blue while it has the focus, and the refusal, with a message, of a number with more digits than
// the box keeps when the focus leaves.
// Typed, pasted and input-method characters go through the same filter; drops are refused.
// Colours are 32-bit values with red in the low byte.
#include <QWidget>
#include <cstdint>
#include <string>

#include "platform/ui/QtControl.h"

class QLineEdit;

namespace common {

class ctlTextBox : public QWidget, public platform::ui::PropiedadesControl {
    Q_OBJECT
public:
    explicit ctlTextBox(QWidget* parent = nullptr);

    std::string strValorGotFocus() const { return m_strValorGotFocus; }
    void strValorGotFocus(const std::string& v) { m_strValorGotFocus = v; }
    int32_t lngNumeroMaximoDigitos() const { return m_lngNumeroMaximoDigitos; }
    void lngNumeroMaximoDigitos(int32_t v) { m_lngNumeroMaximoDigitos = v; }
    int32_t lngDecimales() const { return m_lngDecimales; }
    void lngDecimales(int32_t v) { m_lngDecimales = v; }
    bool booCualquierCaracter() const { return m_booCualquierCaracter; }
    void booCualquierCaracter(bool v) { m_booCualquierCaracter = v; }
    bool booAlfabeticos() const { return m_booAlfabeticos; }
    void booAlfabeticos(bool v) { m_booAlfabeticos = v; }
    bool booDigitos() const { return m_booDigitos; }
    void booDigitos(bool v) { m_booDigitos = v; }
    bool booEspacios() const { return m_booEspacios; }
    void booEspacios(bool v) { m_booEspacios = v; }
    std::string strOtrosCaracteres() const { return m_strOtrosCaracteres; }
    void strOtrosCaracteres(const std::string& v) { m_strOtrosCaracteres = v; }
    std::string strProhibidos() const { return m_strProhibidos; }
    void strProhibidos(const std::string& v) { m_strProhibidos = v; }
    bool booTabStop() const;
    void booTabStop(bool v);
    // The characters that may be typed; empty: no restriction.
    std::string strCaracteresAceptados() const;
    // Gives the focus to the box and runs its focus-gain steps.
    void Enfocar();
    void strCodigo(const std::string& v);
    std::string strCodigo() const { return m_strCodigo; }
    int32_t lngCodigo() const;
    // The inner text without leading and trailing spaces.
    std::string Text() const;
    void Text(const std::string& v);
    // 0 means no limit.
    void lngMaxLength(int32_t v);
    int32_t lngMaxLength() const { return m_lngMaxLength; }
    void strToolTipText(const std::string& v);
    // 0 left, 1 right, 2 centred.
    void intAlineacion(const vb::Variant& v);
    // Enables or disables the box and paints it white.
    void Enabled(bool v);
    bool Enabled() const;
    void lngBackColor(int32_t v);
    int32_t lngBackColor() const;
    void booSigno(bool v) { m_booSigno = v; }
    bool booSigno() const { return m_booSigno; }
    void strFormato(const std::string& v);
    std::string strFormato() const { return m_strFormato; }
    void booMayusculas(bool v) { m_booMayusculas = v; }
    bool booMayusculas() const { return m_booMayusculas; }

    // The key filter on a character code of the Windows-1252 code page: the code to insert,
    // or 0 when the key is refused.
    int16_t intFiltrarTecla(int16_t p_intKeyAscii) const;
    // Inserts text at the cursor as if each character were typed.
    void Pegar(const QString& texto);

    QLineEdit* txt() const { return m_txt; }

    bool leerPropiedad(const std::string& nombre, vb::Variant& valor) const override;
    bool escribirPropiedad(const std::string& nombre, const vb::Variant& valor) override;
    std::string propiedadPorDefecto() const override { return "Text"; }

signals:
    void Change();
    // The box lost the focus, after its own focus-loss steps: Text is what the box now shows.
    void LostFocus();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CajaTexto;
    void alGanarFoco();
    void alPerderFoco();
    // Focus-loss steps: a NUMERO or IMPORTE text with more digits than the box keeps is refused
    // (rechazarNumero); one typed with "." as its decimal mark is written with ",".
    void recortarNumero();
    void rechazarNumero(size_t p_enteras, size_t p_decimales);
    // A NUMERO or IMPORTE box with a number of digits: its digits, not its length, limit it.
    bool booCifrasContadas() const;
    void colores(const QColor& fondo, const QColor& texto);

    QLineEdit* m_txt;
    std::string m_strFormato = "TEXTO";
    bool m_booSigno = false;
    bool m_booMayusculas = false;
    std::string m_strCodigo;
    std::string m_strValorGotFocus;
    int32_t m_lngNumeroMaximoDigitos = 0;
    int32_t m_lngDecimales = 0;
    bool m_booCualquierCaracter = true;
    bool m_booAlfabeticos = false;
    bool m_booDigitos = false;
    bool m_booEspacios = false;
    std::string m_strOtrosCaracteres;
    std::string m_strProhibidos;
    int32_t m_lngMaxLength = 0;
};

}  // namespace common
