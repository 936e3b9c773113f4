#include "main/mdi/ui/TeclasDelMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>

namespace mdi::ui {

namespace {

constexpr const char* kRotulo = "zRotuloConTecla";
constexpr const char* kAtajo = "zAtajoConTecla";

QString sinTecla(const QString& p_rotulo) { return QString(p_rotulo).remove(QRegularExpression("&(?!&)")); }

// The Alt keys of the menu bar's titles.
QSet<QKeySequence> teclasDe(const QMenuBar& p_barra) {
    QSet<QKeySequence> teclas;
    for (const QAction* a : p_barra.actions())
        if (!a->isSeparator() && a->isVisible()) teclas.insert(QKeySequence::mnemonic(a->text()));
    teclas.remove(QKeySequence());
    return teclas;
}

// The caption as its window gave it, kept while its key is given up; a caption the window set
// anew since is taken as it stands.
template <class C>
QString rotuloDe(C& p_control) {
    QString rotulo = p_control.property(kRotulo).toString();
    if (rotulo.isEmpty() || (p_control.text() != rotulo && p_control.text() != sinTecla(rotulo))) {
        rotulo = p_control.text();
        p_control.setProperty(kRotulo, rotulo);
    }
    return rotulo;
}

// Shows the caption without its key while the menu bar uses it, with it otherwise.
template <class C>
void cederTecla(C& p_control, const QSet<QKeySequence>& p_delMenu) {
    const QString rotulo = rotuloDe(p_control);
    const QKeySequence tecla = QKeySequence::mnemonic(rotulo);
    const QString texto = !tecla.isEmpty() && p_delMenu.contains(tecla) ? sinTecla(rotulo) : rotulo;
    if (p_control.text() != texto) p_control.setText(texto);
}

// A picture button without a caption has its Alt key as a shortcut: the same, for that key.
void cederAtajo(QAbstractButton& p_boton, const QSet<QKeySequence>& p_delMenu) {
    QKeySequence atajo = p_boton.property(kAtajo).value<QKeySequence>();
    if (atajo.isEmpty() || (!p_boton.shortcut().isEmpty() && p_boton.shortcut() != atajo)) {
        atajo = p_boton.shortcut();
        p_boton.setProperty(kAtajo, atajo);
    }
    const QKeySequence puesto = p_delMenu.contains(atajo) ? QKeySequence() : atajo;
    if (p_boton.shortcut() != puesto) p_boton.setShortcut(puesto);
}

}  // namespace

void teclasDelMenuSinChoque(QMenuBar& p_barra, QMdiSubWindow* p_activo) {
    if (!p_activo) return;
    const QSet<QKeySequence> delMenu = teclasDe(p_barra);
    for (QAbstractButton* b : p_activo->findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty())
            cederAtajo(*b, delMenu);
        else
            cederTecla(*b, delMenu);
    }
    for (QLabel* l : p_activo->findChildren<QLabel*>())
        if (l->buddy()) cederTecla(*l, delMenu);
}

}  // namespace mdi::ui
