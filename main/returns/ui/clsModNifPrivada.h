#pragma once
// The identifier change of this program's taxpayers: creates and configures the change window
// (the taxpayer table and the persons table to rewrite, the working database), loads its
// messages and validates a new identifier against the taxpayers already registered.
#include <memory>
#include <string>

namespace returns::ui {

class F_NIF;

class clsModNifPrivada {
public:
    clsModNifPrivada();
    ~clsModNifPrivada();

    F_NIF& frmNif() { return *m_frmNif; }
    std::string strIdioma() const;
    // False with the message for a table other than "DECLARANTES", the placeholder identifier
    // or an identifier that a taxpayer has already.
    bool booValidarNif(const std::string& p_strTabla, const std::string& p_strNif, std::string& p_strMensaje);
    // Shows the window modally; returns once it has closed.
    void ModificarNif();
    bool booCargarMensajes();

private:
    bool booExisteNifDeclarante(const std::string& p_strNif);
    std::unique_ptr<F_NIF> m_frmNif;
};

}  // namespace returns::ui
