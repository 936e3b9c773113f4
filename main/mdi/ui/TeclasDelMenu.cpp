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

constexpr const char* kTitulo = "zTituloConTecla";

// The Alt keys the child's commands answer: its buttons' underlined letters and shortcuts, and
// those of the captions that lead to a box.
QSet<QKeySequence> teclasDe(const QMdiSubWindow& p_hijo) {
    QSet<QKeySequence> teclas;
    for (const QAbstractButton* b : p_hijo.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&p_hijo)) continue;
        teclas.insert(QKeySequence::mnemonic(b->text()));
        teclas.insert(b->shortcut());
    }
    for (const QLabel* l : p_hijo.findChildren<QLabel*>())
        if (l->buddy() && l->isVisibleTo(&p_hijo)) teclas.insert(QKeySequence::mnemonic(l->text()));
    teclas.remove(QKeySequence());
    return teclas;
}

}  // namespace

void teclasDelMenuSinChoque(QMenuBar& p_barra, QMdiSubWindow* p_activo) {
    const QSet<QKeySequence> delHijo = p_activo ? teclasDe(*p_activo) : QSet<QKeySequence>();
    for (QAction* a : p_barra.actions()) {
        if (a->isSeparator()) continue;
        // The title as captioned, kept while its key is given up.
        QString titulo = a->property(kTitulo).toString();
        const QString sinTecla = QString(titulo).remove(QRegularExpression("&(?!&)"));
        if (titulo.isEmpty() || (a->text() != titulo && a->text() != sinTecla)) {
            titulo = a->text();
            a->setProperty(kTitulo, titulo);
        }
        const bool choca = delHijo.contains(QKeySequence::mnemonic(titulo));
        const QString texto = choca ? QString(titulo).remove(QRegularExpression("&(?!&)")) : titulo;
        if (a->text() != texto) a->setText(texto);
    }
}

}  // namespace mdi::ui
