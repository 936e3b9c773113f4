#pragma once
// The start-up window: a small borderless window centred on the screen that shows whom the
// program is for, the application, the year and one line of progress while the program starts.
// The three upper texts are taken when the window is first shown; every step fails silently.
#include <QWidget>

#include "screens/Ventanas.h"

class QLabel;

namespace screens {

class F_INICIO : public QWidget, public PantallaInicio {
    Q_OBJECT
public:
    explicit F_INICIO(QWidget* parent = nullptr);

    std::string strCaption() const override { return m_strCaption; }
    void strCaption(const std::string& p_str) override { m_strCaption = p_str; }
    std::string strAplicacion() const override { return m_strAplicacion; }
    void strAplicacion(const std::string& p_str) override { m_strAplicacion = p_str; }
    std::string strEjercicio() const override { return m_strEjercicio; }
    void strEjercicio(const std::string& p_str) override { m_strEjercicio = p_str; }
    void strMensaje(const std::string& p_str) override;
    void Show() override;
    void Descargar() override;

    QLabel* lblCaption;
    QLabel* lblAplicacion;
    QLabel* lblEjercicio;
    QLabel* lblMensaje;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();

    std::string m_strCaption = "Tirvalako Foru Aldundia";
    std::string m_strAplicacion;
    std::string m_strEjercicio;
    bool m_booCargada = false;
};

}  // namespace screens
