#include "platform/ui/AjusteRotulos.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <vector>

namespace platform::ui {

namespace {

constexpr int kHueco = 4;

bool dentroDeVista(const QWidget* c, const QWidget* ventana) {
    for (const QWidget* p = c->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// The other visible controls of the same frame, those that lie as a background under the
// control left out.
std::vector<QRect> vecinos(const QWidget* c) {
    std::vector<QRect> r;
    for (QObject* o : c->parentWidget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == c || w->isWindow() || !w->isVisibleTo(c->parentWidget())) continue;
        if (w->geometry().contains(c->geometry())) continue;
        r.push_back(w->geometry());
    }
    return r;
}

bool solapanEnAlto(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }
bool solapanEnAncho(const QRect& a, const QRect& b) { return a.left() <= b.right() && b.left() <= a.right(); }

// The width the control can take from its left edge, up to the next control or its frame.
int anchoLibre(const QWidget* c) {
    const QRect g = c->geometry();
    int derecha = c->parentWidget()->width() - kHueco;
    for (const QRect& v : vecinos(c))
        if (solapanEnAlto(g, v) && v.left() > g.left()) derecha = std::min(derecha, v.left() - kHueco);
    return derecha - g.left();
}

// Widens the control up to what it needs as far as the room allows, and brings one that runs
// past its frame back inside when its caption leaves it room; true when the caption fits.
bool ensanchar(QWidget* c, int necesita) {
    const int libre = anchoLibre(c);
    const int ancho = necesita <= c->width() ? std::max(necesita, std::min(c->width(), libre))
                                             : std::max(c->width(), std::min(necesita, libre));
    if (ancho != c->width()) c->resize(ancho, c->height());
    return necesita <= c->width();
}

// The room above and below the control, free of the controls beside it.
std::pair<int, int> altoLibre(const QWidget* c) {
    const QRect g = c->geometry();
    int arriba = 2, abajo = c->parentWidget()->height() - 2;
    for (const QRect& v : vecinos(c)) {
        if (!solapanEnAncho(g, v)) continue;
        if (v.top() > g.top())
            abajo = std::min(abajo, v.top() - 2);
        else if (v.bottom() < g.top())
            arriba = std::max(arriba, v.bottom() + 2);
    }
    return {std::min(arriba, g.top()), std::max(abajo, g.bottom())};
}

// Gives a wrapped label the height its lines take at its width, from the free room below,
// then above; true when it fits.
bool alargar(QLabel* l) {
    const int necesita = l->heightForWidth(l->width());
    if (necesita <= l->height()) return true;
    auto [arriba, abajo] = altoLibre(l);
    QRect g = l->geometry();
    g.setBottom(std::min(abajo, g.top() + necesita - 1));
    if (g.height() < necesita) g.setTop(std::max(arriba, g.bottom() - necesita + 1));
    l->setGeometry(g);
    return necesita <= l->height();
}

// Breaks a check box's caption at the blank nearest its middle when it has room for two lines.
bool partir(QAbstractButton* b) {
    const QString t = b->text();
    if (t.contains('\n')) return false;
    const int alto = b->fontMetrics().lineSpacing() * 2 + 2;
    auto [arriba, abajo] = altoLibre(b);
    if (abajo - arriba + 1 < alto) return false;
    qsizetype corte = -1;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] == ' ' && (corte < 0 || std::abs(i - t.size() / 2) < std::abs(corte - t.size() / 2))) corte = i;
    if (corte < 0) return false;
    const QRect antes = b->geometry();
    b->setText(t.left(corte) + '\n' + t.mid(corte + 1));
    QRect g = b->geometry();
    if (g.height() < alto) {
        g.setBottom(std::min(abajo, g.top() + alto - 1));
        if (g.height() < alto) g.setTop(std::max(arriba, g.bottom() - alto + 1));
        b->setGeometry(g);
    }
    if (ensanchar(b, b->sizeHint().width())) return true;
    b->setText(t);
    b->setGeometry(antes);
    return false;
}

// Draws the caption up to two points smaller until it fits.
void reducir(QWidget* c, const std::function<bool()>& cabe) {
    QFont f = c->font();
    const qreal original = f.pointSizeF();
    for (qreal p = original - 0.5; p >= original - 2 && p > 5 && !cabe(); p -= 0.5) {
        f.setPointSizeF(p);
        c->setFont(f);
    }
}

// The labels of one row of a frame: the same top and height, and the same face as the label had
// before it was drawn smaller.
bool mismaFila(const QLabel* a, const QLabel* b, const QFont& p_original) {
    return a != b && a->parentWidget() == b->parentWidget() && a->y() == b->y() && a->height() == b->height() &&
           !b->wordWrap() && b->font() == p_original;
}

// A row of captions is drawn in one size: the labels beside one that was drawn smaller take its
// size too, so that none of them stands out smaller than its neighbours.
void igualarFila(QLabel* p_reducida, const QFont& p_original) {
    for (QObject* o : p_reducida->parentWidget()->children())
        if (auto* l = qobject_cast<QLabel*>(o); l && mismaFila(p_reducida, l, p_original))
            l->setFont(p_reducida->font());
}

void ajustarEtiqueta(QLabel* l) {
    if (!l->pixmap().isNull() || l->text().trimmed().isEmpty()) return;
    if (l->wordWrap() || Qt::mightBeRichText(l->text())) {
        if (!alargar(l)) reducir(l, [l] { return l->heightForWidth(l->width()) <= l->height(); });
        return;
    }
    if (ensanchar(l, l->sizeHint().width())) return;
    const QFont original = l->font();
    reducir(l, [l] { return l->sizeHint().width() <= l->width(); });
    igualarFila(l, original);
}

void ajustarBoton(QAbstractButton* b) {
    if (b->text().isEmpty()) return;
    if (ensanchar(b, b->sizeHint().width()) || partir(b)) return;
    reducir(b, [b] { return b->sizeHint().width() <= b->width(); });
}

}  // namespace

void ajustarRotulos(QWidget& p_Ventana) {
    for (QWidget* c : p_Ventana.findChildren<QWidget*>()) {
        if (!c->parentWidget() || c->isWindow() || !c->isVisibleTo(&p_Ventana) || dentroDeVista(c, &p_Ventana))
            continue;
        if (auto* l = qobject_cast<QLabel*>(c))
            ajustarEtiqueta(l);
        else if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c))
            ajustarBoton(static_cast<QAbstractButton*>(c));
    }
}

void apartarBotones(QWidget& p_Ventana, int p_lngHueco) {
    std::vector<QPushButton*> botones;
    for (QPushButton* b : p_Ventana.findChildren<QPushButton*>())
        if (!b->isWindow() && !dentroDeVista(b, &p_Ventana)) botones.push_back(b);
    std::sort(botones.begin(), botones.end(),
              [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
    for (size_t i = 0; i < botones.size(); ++i)
        for (size_t j = i + 1; j < botones.size(); ++j) {
            QPushButton *izquierdo = botones[i], *derecho = botones[j];
            if (izquierdo->parentWidget() != derecho->parentWidget() || izquierdo->y() != derecho->y() ||
                izquierdo->height() != derecho->height())
                continue;
            const int hueco = derecho->x() - (izquierdo->x() + izquierdo->width());
            if (hueco < 0 || hueco >= p_lngHueco) continue;
            const int falta = p_lngHueco - hueco;
            izquierdo->resize(izquierdo->width() - (falta + 1) / 2, izquierdo->height());
            derecho->setGeometry(derecho->x() + falta / 2, derecho->y(), derecho->width() - falta / 2,
                                 derecho->height());
        }
}

}  // namespace platform::ui
